/*
 * Tests the question clock by itself, in a scene holding just a canvas and the timer, by stepping
 * the engine in frames of a chosen length. StartQuestion plays the entrance and leaves the full 30
 * seconds on the clock. From there a test lets time pass with Run, takes holds through ClockHold
 * or PlayPauseSender, or buys time with AddTime, and then reads the time left, the digits and the
 * ring. The fixture's callbacks play the part of the surrounding level, and the data sits on the
 * persistent root, so it outlives a scene change while the timer is built anew.
 */
#include "game/level/timer/TimeCount.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/clock/ClockHold.h"
#include "game/foundation/clock/PlayPauseSender.h"
#include "game/foundation/events/EnumEvent.h"
#include "game/foundation/events/EnumEventSystem.h"
#include "game/foundation/events/TaskKind.h"
#include "game/level/timer/TimeCountBuilder.h"
#include "game/services/SdkManager.h"
#include "tests/support/DriverProcess.h"

namespace Quenbrook {
namespace {

struct TimeCountFixture : ::testing::Test {
    std::unique_ptr<Engine> engine;
    DataManager* data = nullptr;
    Node* canvas = nullptr;
    TimeCount* timer = nullptr;
    int fails = 0;
    // The timer asks for this through a callback and keeps no copy from SetUp, so a test can
    // switch the tutorial on or off in the middle of a question.
    bool isGuide = false;
    bool inFaithPanel = false;
    // The parameters of each TaskDone event in the order sent: the task's kind, followed by an
    // amount where there is one, such as -20 for diamonds spent.
    std::vector<std::vector<int>> taskEvents;

    void SetUp() override {
        EngineSetup setup;
        setup.persistentDir = Testing::FreshTempDir("timecount");
        engine = std::make_unique<Engine>(std::move(setup));
        GameSettings settings;
        // The tests reckon with these two numbers: 30 seconds for a question and 20 diamonds for
        // added time.
        settings.Deadline = 30.0f;
        settings.PropTimeCost = 20;
        data = &engine->Scenes().PersistentRoot().AddChild("DataManager").AddComponent<DataManager>(settings);
        SdkManager::CreateIfMissing().InitSdk();
        // Empties the recorder of whatever the SDK's start logged.
        SdkManager::CreateIfMissing().Recorder().Take();
        EnumEventSystem::RegisterEvent(TaskEvent::TaskDone, OnEvent::Make(this, &TimeCountFixture::OnTask));

        // Runs again on each load of the scene and points canvas and timer at the new objects. A
        // pointer copied from them before a load must not be used after it.
        engine->Scenes().Register("Main", [this](Node& root) {
            canvas = &root.AddChild("Canvas");
            canvas->SetStretch(true);
            timer = &BuildTimeCount(*canvas, {0, 420});
            timer->SetWhenFail([this] { ++fails; });
            timer->SetIsGuide([this] { return isGuide; });
            timer->SetInFaithPanel([this] { return inFaithPanel; });
        });
        engine->Scenes().LoadScene("Main");
        // LoadScene only asks for the change; the builder above runs here, so timer is null until
        // this line.
        engine->Scenes().ApplyPendingLoad();
    }
    void TearDown() override {
        // Both are process-wide and would outlast this test. Dropping them keeps listeners bound
        // to this fixture, and events it recorded, from reaching the next one.
        EnumEventSystem::DestroyInstance();
        SdkManager::DestroyInstance();
    }
    void OnTask(int, const EventParams& params) {
        // A failed ASSERT returns from this method, so the parameters are never read when there
        // are none.
        ASSERT_TRUE(params.has_value());
        taskEvents.push_back(*params);
    }

    // Steps in frames of dt (binary fractions keep the time left exact).
    void Run(float seconds, float dt = 0.125f) {
        // Half a frame of slack makes the number of steps the nearest whole one, so rounding in t
        // cannot add or lose a frame: 0.875 s at 0.03125 gives exactly 28 steps.
        for (float t = 0; t + dt * 0.5f < seconds; t += dt) {
            engine->Step(dt);
        }
    }
    // The level scene's start of a question: entrance after 0.25 s, then the time runs.
    void StartQuestion() {
        timer->Show(0.25f);
        // The entrance ends between 0.84 and 0.86 s. With these finer frames 27 steps reach
        // 0.84375 s and 28 reach 0.875 s, so the clock starts without losing any time and the
        // exact check for 30 below can hold.
        Run(0.875f, 0.03125f);
        // Compared with IsHeld and not with true, so the helper also serves a test where something
        // holds the clock from the start.
        ASSERT_EQ(timer->IsRunning(), !timer->IsHeld());
        ASSERT_EQ(timer->LeftTime(), 30.0f);
    }
    // What the two digits read.
    std::string Display() const {
        // The digit pictures end in the digit they show, as in Timer/digit_3, so the last
        // character of each name is enough to read the display.
        return std::string(1, timer->GetParts().ImgTen->Picture().back()) +
               timer->GetParts().ImgOne->Picture().back();
    }
    float Ring() const { return timer->GetParts().ImgLoading->FillAmount(); }
};

TEST_F(TimeCountFixture, TheBuilderMakesTheNamedObjectsWithDigitsSizedToTheirPictures) {
    for (const char* path : {"TimeCount", "TimeCount/Container", "TimeCount/Container/ImgLoading",
                             "TimeCount/Container/ImgTen", "TimeCount/Container/ImgOne"}) {
        EXPECT_NE(canvas->Find(path), nullptr) << path;
    }
    EXPECT_EQ(TimeCount::instance, timer);
    EXPECT_EQ(timer->GetParts().ImgLoading->GetFillMethod(), FillMethod::Radial360);
    ASSERT_EQ(timer->GetParts().NumArray.size(), 10u);
    // Show draws the full time, so the tens digit becomes the 3 of 30 and its node takes that
    // picture's size.
    timer->Show(0.25f);
    EXPECT_EQ(timer->GetParts().ImgTen->Picture(), "Timer/digit_3");
    EXPECT_EQ(timer->GetParts().ImgTen->GetNode().Size(), (Vec2{48, 72}));
    // A missing picture would otherwise show only in the seconds that use that digit.
    for (const auto& picture : timer->GetParts().NumArray) {
        EXPECT_TRUE(engine->Assets().FindPicture(picture).has_value()) << picture;
    }
}

TEST_F(TimeCountFixture, TheTimeStartsWhenTheEntranceHasSettled) {
    Node& group = *timer->GetParts().Container;
    timer->Show(0.25f);
    EXPECT_FALSE(timer->IsRunning());
    EXPECT_EQ(group.LocalScale().x, 0.0f);
    EXPECT_EQ(Display(), "30");
    EXPECT_EQ(Ring(), 1.0f);

    // Frames of a hundredth land close on both sides of the entrance's end. Such a step has no
    // exact binary form, so the scales in between are compared with a tolerance.
    const float dt = 0.01f;
    Run(0.25f, dt);
    EXPECT_NEAR(group.LocalScale().x, 0.0f, 0.01f); // still waiting
    Run(0.40f, dt);                                 // 0.65 s: grown to the overshoot
    EXPECT_NEAR(group.LocalScale().x, 1.15f, 0.01f);
    Run(0.19f, dt); // 0.84 s
    EXPECT_FALSE(timer->IsRunning());
    // Still exactly full: the entrance takes nothing from the question's time.
    EXPECT_EQ(timer->LeftTime(), 30.0f);
    Run(0.02f, dt); // 0.86 s
    EXPECT_TRUE(timer->IsRunning());
    EXPECT_FLOAT_EQ(group.LocalScale().x, 1.0f);
}

TEST_F(TimeCountFixture, AShowDuringAnEntranceRestartsItAndOnlyTheNewOneStartsTheTime) {
    StartQuestion();
    Run(3.0f);
    timer->Show(0.25f); // a replay: back to the full time, stopped
    EXPECT_FALSE(timer->IsRunning());
    EXPECT_EQ(timer->LeftTime(), 30.0f);
    EXPECT_EQ(Ring(), 1.0f);
    Run(0.5f, 0.01f);
    timer->Show(0.25f);
    // 1.0 s after the first Show, well past the 0.85 s or so its entrance takes, but only 0.5 s
    // after the second. A first entrance left alive would have started the clock by now.
    Run(0.5f, 0.01f); // the first entrance would have ended here
    EXPECT_FALSE(timer->IsRunning());
    // 0.87 s after the second Show, just past the end of its own entrance.
    Run(0.37f, 0.01f);
    EXPECT_TRUE(timer->IsRunning());
}

TEST_F(TimeCountFixture, TheDisplayReadsTheTruncatedTimeLeftPlusOneAndZeroAtTheTimeout) {
    StartQuestion();
    struct Case {
        float elapsed; // since the time started
        const char* display;
        bool running;
    };
    // 1.125 s in, 28.875 s are left: cut to 28, plus one, reads 29. The untouched full time is the
    // exception and reads 30, not 31. At 29.875 s in, 0.125 s is left and still reads 01, so 00
    // appears only with the timeout.
    const Case cases[] = {
        {0.0f, "30", true},   {0.5f, "30", true},    {1.0f, "30", true}, // 29 left still reads 30
        {1.125f, "29", true}, {10.25f, "20", true},  {20.875f, "10", true},
        {29.0f, "02", true},  {29.125f, "01", true}, {29.875f, "01", true}, // the last second
        {30.0f, "00", false}, {31.0f, "00", false},
    };
    float elapsed = 0;
    for (const auto& c : cases) {
        // Runs only the time since the case before, so the cases must stay in rising order. Their
        // times are multiples of the 0.125 s frame, which keeps the time left exact.
        Run(c.elapsed - elapsed);
        elapsed = c.elapsed;
        EXPECT_EQ(Display(), c.display) << c.elapsed;
        EXPECT_EQ(timer->IsRunning(), c.running) << c.elapsed;
        // The row at 31 s needs the lower bound: without it the expected fill would be -1/30,
        // while the ring stays empty at 0.
        EXPECT_NEAR(Ring(), std::max(0.0f, (30.0f - c.elapsed) / 30.0f), 1e-5f) << c.elapsed;
    }
}

TEST_F(TimeCountFixture, TheTimeoutCountsAsWrongOnceUntilTheNextQuestion) {
    StartQuestion();
    Run(29.875f);
    EXPECT_EQ(fails, 0);
    engine->Step(0.5f); // a long frame overshoots zero
    EXPECT_EQ(fails, 1);
    EXPECT_EQ(Display(), "00");

    // A dialog that opens and closes over the fail dialog gives back its hold; the verdict stands.
    ClockHold dialog;
    dialog.Take();
    dialog.Give();
    // Time enough for a clock wrongly set going again by the returned hold to fail a second time.
    Run(2.0f);
    EXPECT_EQ(fails, 1);
    EXPECT_FALSE(timer->IsRunning());

    StartQuestion(); // retry: the full time again, and a second timeout is a second wrong answer
    EXPECT_EQ(Display(), "30");
    Run(30.0f);
    EXPECT_EQ(fails, 2);
}

TEST_F(TimeCountFixture, PlayPauseTakesAndGivesBackOneHoldPerSender) {
    StartQuestion();
    Run(4.0f);
    PlayPauseSender faith, tasks;
    // Sends the bare event, with no sender named. All such events share one hold, apart from those
    // of the named senders.
    auto unnamed = [](const EventParams& params) {
        EnumEventSystem::SendEvent(EnumEvent::PlayPause, params);
    };
    struct Case {
        const char* what;
        std::function<void()> send;
        int holds;
    };
    // One running story, not separate cases: each row starts from the holds the row before left,
    // so the order matters. The table ends with no hold, as the steps after it need.
    const Case cases[] = {
        {"a sender pauses", [&] { faith.Pause(); }, 1},
        {"pausing again is the same hold", [&] { faith.Pause(); }, 1},
        {"a second sender pauses", [&] { tasks.Pause(); }, 2},
        {"the first resumes", [&] { faith.Resume(); }, 1},
        {"a resume it already sent is ignored", [&] { faith.Resume(); }, 1},
        {"the second resumes", [&] { tasks.Resume(); }, 0},
        {"an unnamed [2] pauses", [&] { unnamed(std::vector<int>{2}); }, 1},
        {"a named resume leaves the unnamed hold", [&] { tasks.Resume(); }, 1},
        {"no parameters resume the unnamed sender", [&] { unnamed(std::nullopt); }, 0},
        {"an unnamed resume with nothing held is ignored", [&] { unnamed(std::vector<int>{0}); }, 0},
    };
    for (const auto& c : cases) {
        c.send();
        EXPECT_EQ(timer->Holds(), c.holds) << c.what;
        EXPECT_EQ(timer->IsRunning(), c.holds == 0) << c.what;
    }

    faith.Pause();
    Run(10.0f);
    // 30 less the 4 seconds run before the table. Sending events steps no frames, and the 10
    // seconds just run were held.
    EXPECT_EQ(timer->LeftTime(), 26.0f);
    faith.Resume();
    Run(1.0f);
    EXPECT_EQ(timer->LeftTime(), 25.0f);
    {
        // A sender that ends while paused gives its hold back.
        PlayPauseSender gone;
        gone.Pause();
        EXPECT_FALSE(timer->IsRunning());
    }
    EXPECT_TRUE(timer->IsRunning());

    // Listening only while on screen.
    EXPECT_EQ(EnumEventSystem::Instance().ListenerCount(EventInt(EnumEvent::PlayPause)), 1u);
    timer->GetNode().SetActive(false);
    EXPECT_EQ(EnumEventSystem::Instance().ListenerCount(EventInt(EnumEvent::PlayPause)), 0u);
    timer->GetNode().SetActive(true);
    // One listener again and not two: coming back on screen must not register a second time, or
    // one event would be handled twice.
    EXPECT_EQ(EnumEventSystem::Instance().ListenerCount(EventInt(EnumEvent::PlayPause)), 1u);
}

TEST_F(TimeCountFixture, AHoldGivenBackTwiceOrNeverTakenIsIgnoredWithOneLogLine) {
    std::vector<std::string> lines;
    int sink = Log::AddSink([&](const std::string& line) { lines.push_back(line); });
    StartQuestion();
    ClockHold settings("SettingDialog"), theme("ThemeDialog");
    // The second Give of settings and the lone Give of theme have no hold to return. They must not
    // push the count below zero, or a later real hold would fail to stop the clock.
    settings.Take();
    settings.Give();
    settings.Give();
    theme.Give();
    // The sink refers to the local lines, so it has to be gone before they are. From here on
    // nothing more is collected either.
    Log::RemoveSink(sink);
    EXPECT_EQ(timer->Holds(), 0);
    EXPECT_TRUE(timer->IsRunning());
    auto about = [&](const std::string& owner) {
        // Wants both the owner's name and the word ignored in one line, so other log lines that
        // name the same dialog do not count.
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.find(owner) != std::string::npos && l.find("ignored") != std::string::npos;
        });
    };
    EXPECT_EQ(about("SettingDialog"), 1);
    EXPECT_EQ(about("ThemeDialog"), 1);

    // A hold that outlives its clock's scene touches nothing when it is given back.
    ClockHold late("RewardDialog");
    late.Take();
    EXPECT_FALSE(timer->IsRunning());
    engine->Scenes().LoadScene("Main");
    engine->Scenes().ApplyPendingLoad();
    // Runs a frame for the new scene without letting any time pass.
    engine->Step(0.0f);
    EXPECT_EQ(timer->Holds(), 0); // the new scene's clock
    late.Give();
    // The old hold must not be taken off the new clock, which never had it: the count stays at 0.
    EXPECT_EQ(timer->Holds(), 0);
}

TEST_F(TimeCountFixture, AddTimeIsPaidWithAPropThenWithDiamondsOrNotAtAll) {
    int diamondRedraws = 0;
    timer->SetRefreshDiamonds([&] { ++diamondRedraws; });
    const int useProp = EventInt(TaskKind::NormalUseProp);
    const int spend = EventInt(TaskKind::ExtraSpendDiamond);
    struct Case {
        int props;
        int diamonds;
        bool paid;
        int propsAfter;
        int diamondsAfter;
        const char* costField; // "asset:cost" field logged
        std::vector<std::vector<int>> tasks;
        int redraws;
    };
    // An owned prop goes first even with 500 diamonds at hand, exactly 20 diamonds are enough, and
    // 19 change nothing. Paying with diamonds reports the spending before the use of the prop and
    // asks for one redraw of the diamonds; paying with a prop asks for none.
    const Case cases[] = {
        {2, 500, true, 1, 500, "1001", {{useProp}}, 0},
        {0, 20, true, 0, 0, "2001", {{spend, -20}, {useProp}}, 1},
        {0, 19, false, 0, 19, nullptr, {}, 0},
    };
    for (const auto& c : cases) {
        // Each case begins a new question, which also has to bring the full time back to 30: a
        // paid case leaves it at 25.5, and the unpaid one expects 30.
        StartQuestion();
        Run(24.5f); // 5.5 s left
        data->SetPropTime(c.props);
        data->SetDiamond(c.diamonds);
        // Cleared after the player's values are set, so that what is read below comes from AddTime
        // alone.
        SdkManager::CreateIfMissing().Recorder().Take();
        taskEvents.clear();
        diamondRedraws = 0;
        int ends = 0;

        EXPECT_EQ(timer->AddTime([&] { ++ends; }), c.paid) << c.props;
        // Checked with no frame in between, so the callback has to have run by the time AddTime
        // returns.
        EXPECT_EQ(ends, c.paid ? 1 : 0) << c.props;
        EXPECT_EQ(data->PropTime(), c.propsAfter) << c.props;
        EXPECT_EQ(data->Diamond(), c.diamondsAfter) << c.props;
        EXPECT_EQ(taskEvents, c.tasks) << c.props;
        EXPECT_EQ(diamondRedraws, c.redraws) << c.props;
        std::vector<std::string> costs;
        for (auto& e : SdkManager::CreateIfMissing().Recorder().Take()) {
            if (e["service"] == "analytics" && e["name"] == "asset:cost") {
                for (auto& [field, value] : e["fields"].items()) {
                    // The user's id goes along with the cost and is left out, so that only the
                    // asset and its amount are compared.
                    if (field != "uid") {
                        costs.push_back(field + "=" + value.get<std::string>());
                    }
                }
            }
        }
        if (c.costField) {
            EXPECT_EQ(costs,
                      (std::vector<std::string>{std::string(c.costField) + "=" + (c.props > 0 ? "1" : "20")}))
                << c.props;
        } else {
            EXPECT_TRUE(costs.empty());
        }

        // 5.5 s left become 25.5 with a full ring; unpaid, nothing moves.
        EXPECT_EQ(timer->LeftTime(), c.paid ? 25.5f : 5.5f) << c.props;
        // The new time left becomes the new full time, so the ring starts again from full: 25.5 /
        // 25.5. Unpaid, it stays at 5.5 / 30.
        EXPECT_EQ(timer->FullTime(), c.paid ? 25.5f : 30.0f) << c.props;
        EXPECT_EQ(Ring(), c.paid ? 1.0f : 5.5f / 30.0f) << c.props;
        // One frame on, 25.375 s are left, which reads 25 + 1 = 26; unpaid, 5.375 s read 06.
        Run(0.125f);
        EXPECT_EQ(Display(), c.paid ? "26" : "06") << c.props;
    }
}

TEST_F(TimeCountFixture, TheTutorialHoldsTheTimeBeforeStepFive) {
    isGuide = true;
    for (int step : {1, 2, 3, 4}) {
        data->SetGuideNormalStep(step);
        StartQuestion();
        // Five seconds would show plainly on the clock if the tutorial did not hold it at this
        // step.
        Run(5.0f);
        EXPECT_EQ(timer->LeftTime(), 30.0f) << step;
        EXPECT_EQ(Display(), "30") << step;
    }
    data->SetGuideNormalStep(5);
    // No new Show here: reaching step five lets the question already on screen run on, from 30 to
    // 29.
    Run(1.0f);
    EXPECT_EQ(timer->LeftTime(), 29.0f);

    // Outside the tutorial the stored step does not matter.
    isGuide = false;
    data->SetGuideNormalStep(1);
    Run(1.0f);
    EXPECT_EQ(timer->LeftTime(), 28.0f);
}

TEST_F(TimeCountFixture, TheTutorialLiftsTheTimerAboveItsMask) {
    EXPECT_EQ(timer->GetNode().SortOrder(), 5);
    timer->SetInGuide(true);
    EXPECT_EQ(timer->GetNode().SortOrder(), 20);
    // Leaving the tutorial must restore the order the timer was built with, or it would stay above
    // things it normally lies under.
    timer->SetInGuide(false);
    EXPECT_EQ(timer->GetNode().SortOrder(), 5);
}

} // namespace
} // namespace Quenbrook
