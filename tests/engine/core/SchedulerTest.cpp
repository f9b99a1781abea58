#include "engine/core/Scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Quenbrook {
namespace {

TEST(Scheduler, RunsWaitsInDueOrderAndSurvivesCallbacksThatChangeTheList) {
    Scheduler s;
    std::vector<std::string> ran;
    Scheduler::Handle late = 0;
    s.Schedule(0.5f, [&] { ran.push_back("b"); });
    s.Schedule(0.2f, [&] {
        ran.push_back("a");
        s.Cancel(late);                                // cancelled before it is due
        s.Schedule(0.0f, [&] { ran.push_back("c"); }); // first advanced next frame
    });
    late = s.Schedule(0.6f, [&] { ran.push_back("never"); });

    s.Update(0.1f);
    EXPECT_TRUE(ran.empty());
    s.Update(0.45f); // both 0.2 and 0.5 fall due in this frame, the earlier first
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
    s.Update(0.1f);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(s.PendingCount(), 0u);
}

TEST(Scheduler, OwnedEntriesDieWithTheirOwnerAndRepeatingOnesKeepCadence) {
    Scheduler s;
    int owned = 0, repeats = 0;
    auto owner = std::make_shared<int>(0);
    s.Schedule(
        0.1f, [&] { ++owned; }, owner);
    s.ScheduleRepeating(1.0f, [&] { ++repeats; });
    s.ScheduleRepeating(
        1.0f, [&] { ++owned; }, owner);
    owner.reset();
    std::weak_ptr<int> gone = std::make_shared<int>(0); // an owner that died before the wait was made
    s.ScheduleRepeating(
        1.0f, [&] { ++owned; }, gone);
    for (int i = 0; i < 35; ++i) {
        s.Update(0.1f);
    }
    EXPECT_EQ(owned, 0);
    EXPECT_EQ(repeats, 3);
}

// Every half second over three seconds: six calls, each on the first frame that reaches its beat,
// whether frames fall on the beats (up to float rounding) or overshoot them (7 fps), where a wait
// that restarted its interval from the late call would drift a frame behind.
TEST(Scheduler, ARepeatingWaitKeepsItsCadenceWithoutDrift) {
    struct Case {
        const char* name;
        int fps;
    };
    for (const Case c : {Case{"60 fps", 60}, Case{"30 fps", 30}, Case{"24 fps", 24}, Case{"7 fps", 7}}) {
        SCOPED_TRACE(c.name);
        Scheduler s;
        std::vector<int> frames;
        int frame = 0;
        s.ScheduleRepeating(0.5f, [&] { frames.push_back(frame); });
        const float dt = 1.0f / static_cast<float>(c.fps);
        for (frame = 1; frame <= 3 * c.fps; ++frame) {
            s.Update(dt);
        }
        std::vector<int> expected;
        for (int beat = 1; beat <= 6; ++beat) {
            // The first frame whose end reaches beat x 0.5 s.
            expected.push_back((beat * c.fps + 1) / 2);
        }
        EXPECT_EQ(frames, expected);
    }
}

} // namespace
} // namespace Quenbrook
