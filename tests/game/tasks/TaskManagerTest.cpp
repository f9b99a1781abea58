#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/foundation/DataManager.h"
#include "game/foundation/events/TaskKind.h"
#include "tests/game/tasks/TaskFixture.h"

namespace Quenbrook::TaskTest {
namespace {

using S = TaskStatus;

TEST_F(TaskFixture, AFreshInstallStartsTodaysCycleOnTheFirstTask) {
    EXPECT_EQ(Store().GetInt("Task_CurrentTaskID", 101), 101); // before any write
    Start();
    EXPECT_EQ(Store().GetString("Task_GiftCycle"), "2026-12-23 00:00:00");
    EXPECT_EQ(Tasks().CurrentTaskID(), 101);
    EXPECT_EQ(Statuses(), (std::vector<S>{S::Begin, S::Begin, S::Begin}));
    Tasks().ResetAll();
    EXPECT_EQ(Store().GetInt("Task_CurrentTaskID", -1), 0); // read as the first task again
    Tasks().LoadData();
    EXPECT_EQ(Tasks().CurrentTaskID(), 101);
    ASSERT_EQ(Tasks().GetCurrentTaskList().size(), 3u);
    EXPECT_EQ(Tasks().GetCurrentTaskList()[0].OwnID(), 101003);
}

TEST_F(TaskFixture, RightAnswersCountEachQuestionOnceWithKeysComparedWhole) {
    Start();
    Done({101, 11, 2, 3});
    Done({101, 1, 2, 3}); // not blocked by 11_2_3
    Done({101, 1, 2, 3}); // counted already
    EXPECT_EQ(Tasks().CurrentTaskData(), 2);
    EXPECT_EQ(Tasks().CurrentTaskDataContent(), ";11_2_3;1_2_3");
    Done({101, 1, 2, 4});
    EXPECT_EQ(Statuses(), (std::vector<S>{S::Done, S::Begin, S::Begin}));
    EXPECT_TRUE(Heard(TaskEvent::TaskIconRefresh, {1, 0}));
}

TEST_F(TaskFixture, TheStreakRisesFallsToZeroOnAWrongAnswerAndSkipsCountedQuestions) {
    Start();
    MakeCurrent(103);
    struct Step {
        std::vector<int> args;
        int count;
    };
    const std::vector<Step> steps = {
        {{103, 1, 1, 1, 1}, 1}, {{103, 1, 1, 1, 2}, 2}, {{103, 0, 1, 1, 3}, 0},
        {{103, 1, 1, 1, 1}, 0}, // counted in this task already: neither counts nor breaks
        {{103, 1, 1, 1, 3}, 1},
    };
    for (const Step& step : steps) {
        Done(step.args);
        EXPECT_EQ(Tasks().CurrentTaskData(), step.count) << step.args[4];
    }
    EXPECT_TRUE(Heard(TaskEvent::TaskIconRefresh, {0, 9}));
}

TEST_F(TaskFixture, EventsOfAnotherKindWrongArgumentsOrAWaitingChestAreDropped) {
    Start();
    const std::vector<std::vector<int>> dropped = {
        {102},             // not the current task
        {101, 1, 2},       // one argument short
        {101, 1, 2, 3, 4}, // one too many
        {},                // no kind at all
    };
    for (const auto& args : dropped) {
        Done(args);
    }
    EXPECT_EQ(Tasks().CurrentTaskData(), 0);
    Tasks().SetWillGotGiftLevel(2); // a chest waits: nothing counts until it is opened
    Done({101, 1, 1, 1});
    EXPECT_EQ(Tasks().CurrentTaskData(), 0);
}

TEST_F(TaskFixture, DiamondsWonAddTheirAmountsAndOneJumpReachesTwoTiers) {
    Start();
    DataManager::CreateIfMissing();
    MakeCurrent(104);
    DataManager::instance->AddDiamond(0);
    EXPECT_EQ(Tasks().CurrentTaskData(), 0);
    EXPECT_FALSE(Heard(TaskEvent::TaskRefresh, {0}));
    DataManager::instance->AddDiamond(50); // tiers of 20 and 50 at once
    EXPECT_EQ(Tasks().CurrentTaskData(), 50);
    EXPECT_EQ(Statuses(), (std::vector<S>{S::Done, S::Done, S::Begin}));
    EXPECT_TRUE(Heard(TaskEvent::TaskRefresh, {0}));
    EXPECT_EQ(Store().GetString("Task_CurrentTaskStatus"), "104_20_1;104_50_1;104_100_0;");
}

TEST_F(TaskFixture, DiamondsSpentCountForTheSpendingExtraTask) {
    Start();
    DataManager::CreateIfMissing();
    Tasks().SetCurrentGiftLevel(3);
    Tasks().SetCurrentExtraID(202);
    Tasks().LoadData();
    ASSERT_NE(Tasks().GetCurrentExtra(), nullptr);
    DataManager::instance->AddDiamond(-30);
    EXPECT_EQ(Tasks().CurrentExtraData(), 30);
    DataManager::instance->AddDiamond(-80);
    EXPECT_EQ(Tasks().CurrentExtraData(), 110);
    EXPECT_TRUE(Tasks().GetCurrentExtra()->IsDone());
    EXPECT_EQ(Tasks().CurrentExtraStatus(), 1);
}

TEST_F(TaskFixture, ClaimingTheLastTierMovesTheChainOnOrLetsTheTopChestOpen) {
    Start();
    MakeCurrent(102);
    for (int i = 0; i < 4; ++i) {
        Done({102});
    }
    for (Task tier : Tasks().GetCurrentTaskList()) {
        Tasks().HandleTaskReward(tier);
    }
    EXPECT_EQ(Tasks().CurrentTaskID(), 103);
    EXPECT_TRUE(Heard(TaskEvent::TaskRefresh, {1}));

    // At the top level with its chest not opened, the last claim offers the chest instead.
    MakeCurrent(105);
    for (int i = 0; i < 3; ++i) {
        Done({105});
    }
    Tasks().SetCurrentGiftLevel(5);
    Tasks().SetCurrentGiftStatus(1);
    heard.clear();
    for (Task tier : Tasks().GetCurrentTaskList()) {
        Tasks().HandleTaskReward(tier);
    }
    EXPECT_EQ(Tasks().CurrentTaskID(), 105);
    EXPECT_TRUE(Heard(TaskEvent::GiftCanGot, {}));
    EXPECT_TRUE(Tasks().CanGotGift());
}

TEST_F(TaskFixture, StarsRaiseTheGiftAtMostOneLevelACallAndKeepTheSurplus) {
    Start();
    struct Case {
        int level;
        int stars;
        int add;
        int wantLevel;
        int wantStars;
        bool up;
    };
    // Shipped: level 1 needs 2 stars, 2 needs 4, 3 needs 6, 4 needs 8, 5 needs 10.
    const std::vector<Case> cases = {
        {0, 0, 1, 0, 1, false}, {0, 1, 1, 1, 0, true},
        {1, 3, 10, 2, 9, true},                           // 13 stars would pass level 3 too: one level a call
        {4, 9, 3, 5, 2, true},  {5, 7, 30, 5, 37, false}, // the top keeps adding up
    };
    for (const Case& c : cases) {
        Tasks().SetCurrentGiftLevel(c.level);
        Tasks().SetCurrentStar(c.stars);
        Tasks().SetCurrentGiftStatus(0);
        EXPECT_EQ(Tasks().AddStar(c.add), c.up) << c.level << "+" << c.add;
        EXPECT_EQ(Tasks().CurrentGiftLevel(), c.wantLevel) << c.level << "+" << c.add;
        EXPECT_EQ(Tasks().CurrentStar(), c.wantStars) << c.level << "+" << c.add;
        EXPECT_EQ(Tasks().CurrentGiftStatus(), c.wantLevel > 0 ? 1 : 0);
    }
}

TEST_F(TaskFixture, ReachingLevelThreeDrawsTheExtraTask) {
    Start();
    Tasks().SetCurrentGiftLevel(2);
    Tasks().SetCurrentStar(5);
    EXPECT_TRUE(Tasks().AddStar(1));
    const int extra = Tasks().CurrentExtraID();
    EXPECT_GE(extra, 201);
    EXPECT_LE(extra, 204);
    ASSERT_NE(Tasks().GetCurrentExtra(), nullptr);
    EXPECT_EQ(Tasks().GetCurrentExtra()->ID, extra);
    EXPECT_TRUE(Tasks().ExtraIsVisble());
    EXPECT_TRUE(Heard(TaskEvent::TaskRefresh, {-2}));
}

struct CycleCase {
    const char* name;
    const char* now;
    int level;
    int status;
    // What the check leaves: the carried-over level and whether the old cycle was kept.
    int willGot;
    bool kept;
};

class CycleTest : public TaskFixture, public ::testing::WithParamInterface<CycleCase> {};

TEST_P(CycleTest, TheCycleCheckKeepsResetsOrCarriesTheChestOver) {
    const CycleCase& c = GetParam();
    Store().SetString("Task_GiftCycle", "2026-12-23 00:00:00");
    Store().SetInt("Task_CurrentGiftLevel", c.level);
    Store().SetInt("Task_CurrentGiftStatus", c.status);
    Store().SetInt("Task_CurrentTaskID", 103);
    Store().SetString("Task_CurrentTaskStatus", "103_3_2;103_5_1;103_8_0;");
    Store().SetInt("Task_CurrentTaskData", 6);
    engine->GetClock().SetNow(*LocalDateTime::Parse(c.now));
    Start();
    EXPECT_EQ(Tasks().WillGotGiftLevel(), c.willGot);
    if (c.kept) {
        EXPECT_EQ(Tasks().CurrentTaskID(), 103);
        EXPECT_EQ(Tasks().CurrentGiftLevel(), c.level);
        EXPECT_EQ(Statuses(), (std::vector<S>{S::Got, S::Done, S::Begin}));
    } else {
        EXPECT_EQ(Tasks().CurrentTaskID(), 101);
        EXPECT_EQ(Tasks().CurrentGiftLevel(), 0);
        EXPECT_EQ(Tasks().CurrentTaskData(), 0);
        EXPECT_NE(Store().GetString("Task_GiftCycle"), "2026-12-23 00:00:00");
    }
    EXPECT_EQ(Tasks().CanGotGift(), c.willGot > 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cycles, CycleTest,
    ::testing::Values(CycleCase{"SameDay", "2026-12-23 23:59:59", 2, 1, 0, true},
                      CycleCase{"NewDayWithAnUnopenedChest", "2026-12-24 00:00:01", 2, 1, 2, true},
                      CycleCase{"NewDayWithNoChest", "2026-12-24 08:00:00", 0, 0, 0, false},
                      CycleCase{"NewDayAfterTheChestWasOpened", "2026-12-25 08:00:00", 5, 2, 0, false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(TaskFixture, ADamagedSaveIsMendedValueByValue) {
    Store().SetString("Task_GiftCycle", "2026-12-23 00:00:00");
    Store().SetInt("Task_CurrentTaskID", 999);
    Store().SetInt("Task_CurrentGiftLevel", 9);
    Store().SetInt("Task_CurrentStar", 4);
    Start();
    EXPECT_EQ(Tasks().CurrentTaskID(), 101);
    EXPECT_EQ(Tasks().CurrentGiftLevel(), 5);
    EXPECT_EQ(Tasks().CurrentStar(), 4); // nothing else reset
    EXPECT_EQ(Statuses(), (std::vector<S>{S::Begin, S::Begin, S::Begin}));
}

TEST(TaskTest, LoadCacheReadsItsOwnEntryWholeAndAnUnreadableStatusAsBegin) {
    struct Case {
        const char* text;
        int cost;
        S want;
    };
    const std::vector<Case> cases = {
        {"", 3, S::Begin},
        {"101_3_1;101_6_0;", 3, S::Done},
        {"101_3_1;101_6_0;", 6, S::Begin},
        {"101_3_1;101_12_2;", 12, S::Got},
        {"1101_3_2;", 3, S::Begin}, // another tier's entry ending the same way
        {"101_3_7;", 3, S::Begin},
        {"101_3_x;", 3, S::Begin},
        {"101_6_2;", 3, S::Begin}, // a tier the text does not hold
    };
    for (const Case& c : cases) {
        Task tier;
        tier.ID = 101;
        tier.Cost = c.cost;
        tier.Status = S::Got;
        tier.LoadCache(c.text);
        EXPECT_EQ(tier.Status, c.want) << c.text << " / " << c.cost;
    }
    Task tier;
    tier.ID = 202;
    tier.Status = S::Done;
    tier.Cost = 100;
    EXPECT_EQ(tier.ToCache(), "202_100_1");
    EXPECT_EQ(tier.OwnID(), 202100);
    EXPECT_EQ(tier.GetTextId(), 64);
    EXPECT_TRUE(tier.IsExtra());
}

} // namespace
} // namespace Quenbrook::TaskTest
