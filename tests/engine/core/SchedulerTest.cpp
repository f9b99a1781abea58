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

} // namespace
} // namespace Quenbrook
