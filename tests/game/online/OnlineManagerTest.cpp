#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/online/OnlineManager.h"
#include "tests/game/online/OnlineFixture.h"

namespace Quenbrook::Testing {
namespace {

using OnlineManagerTest = OnlineFixture;

TEST_F(OnlineManagerTest, ANewDayCountsFromZeroAndStopsAtEachTierUntilItIsCollected) {
    Start();
    SetDay(kYesterday, 150, {1, 1, 0});
    online->StartAddOnlineTime();
    EXPECT_EQ(online->OnlineTime(), 0);
    EXPECT_EQ(store->GetString("onlinetimeday"), kToday);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(online->GetOnlineRewardCollectState(i)) << i;
    }
    const int diamonds = data->Diamond();

    Run(59.0f);
    EXPECT_EQ(online->OnlineTime(), 59);
    EXPECT_FALSE(online->CurrentCanReward());
    Run(1.0f);
    EXPECT_TRUE(online->CurrentCanReward());
    EXPECT_FALSE(online->IsCountingNow());
    Run(10.0f);
    EXPECT_EQ(online->OnlineTime(), 60) << "time spent while a tier waits does not count";
    // Every second is saved as it is counted.
    store->DiscardUnsaved();
    EXPECT_EQ(Stored("onlinetimecount"), 60);

    std::vector<GoodsInfo> paid = online->SetOnlineRewardCollected(0);
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(data->Diamond(), diamonds + 5);
    EXPECT_FALSE(online->CurrentCanReward());
    EXPECT_EQ(online->CurrentLevel(), 1);
    Run(30.0f);
    EXPECT_TRUE(online->CurrentCanReward());
    EXPECT_EQ(online->OnlineTime(), 90);
    online->Collect();
    Run(90.0f);
    EXPECT_EQ(online->OnlineTime(), 180);
    EXPECT_FALSE(online->LastRewardCollected());
    online->Collect();
    EXPECT_TRUE(online->LastRewardCollected());

    // After the last tier nothing counts, and there is nothing more to collect.
    Run(5.0f);
    EXPECT_EQ(online->OnlineTime(), 180);
    EXPECT_FALSE(online->IsCountingNow());
    EXPECT_TRUE(online->SetOnlineRewardCollected(2).empty());
    EXPECT_EQ(online->GetOnlineRewardInfo(3), nullptr);
}

TEST_F(OnlineManagerTest, ACollectIsSavedWithTheGoodsItPaysAndIsNeverPaidTwice) {
    Start();
    SetDay(kToday, 59, {});
    online->StartAddOnlineTime();
    Run(1.0f);
    ASSERT_TRUE(online->CurrentCanReward());
    const int diamonds = data->Diamond();
    EXPECT_TRUE(online->SetOnlineRewardCollected(0).size() == 1);
    // Killed at once: the mark and the diamonds are in the same save.
    Restart();
    EXPECT_EQ(Stored("onlinereward0collectstate"), 1);
    EXPECT_EQ(data->Diamond(), diamonds + 5);
    online->StartAddOnlineTime();
    EXPECT_EQ(online->CurrentLevel(), 1);
    EXPECT_FALSE(online->CurrentCanReward()) << "the tier just collected is not offered again";
    EXPECT_TRUE(online->SetOnlineRewardCollected(0).empty());
    EXPECT_EQ(data->Diamond(), diamonds + 5);
}

TEST_F(OnlineManagerTest, ARestartTheSameDayGoesOnFromWhatWasStored) {
    struct Case {
        const char* name;
        int count;
        std::initializer_list<int> states;
        int level;
        bool ready;
        bool counting;
    };
    const Case cases[] = {
        {"mid-way to the second tier", 75, {1, 0, 0}, 1, false, true},
        {"right after the second tier's collect", 90, {1, 1, 0}, 2, false, true},
        {"at a threshold not yet collected", 90, {1, 0, 0}, 1, true, false},
        {"every tier collected", 180, {1, 1, 1}, 3, false, false},
    };
    Start();
    for (const Case& c : cases) {
        SetDay(kToday, c.count, c.states);
        Restart();
        online->StartAddOnlineTime();
        EXPECT_EQ(online->OnlineTime(), c.count) << c.name;
        EXPECT_EQ(online->CurrentLevel(), c.level) << c.name;
        EXPECT_EQ(online->CurrentCanReward(), c.ready) << c.name;
        EXPECT_EQ(online->IsCountingNow(), c.counting) << c.name;
    }
    // Mid-way, the count reaches the tier from where it was.
    SetDay(kToday, 75, {1, 0, 0});
    Restart();
    online->StartAddOnlineTime();
    Run(15.0f);
    EXPECT_TRUE(online->CurrentCanReward());
}

TEST_F(OnlineManagerTest, ADayTextThatDoesNotParseIsANewDay) {
    Start();
    SetDay("no day at all", 120, {1, 1, 1});
    online->StartAddOnlineTime();
    EXPECT_EQ(online->OnlineTime(), 0);
    EXPECT_FALSE(online->LastRewardCollected());
    EXPECT_EQ(store->GetString("onlinetimeday"), kToday);
}

TEST_F(OnlineManagerTest, ANewDayIsNoticedAtASceneStartWithOneCounterAfterIt) {
    Start({2026, 12, 23, 23, 59, 0});
    online->StartAddOnlineTime();
    Run(30.0f);
    ASSERT_EQ(online->OnlineTime(), 30);
    const size_t pending = engine->GetScheduler().PendingCount();

    engine->GetClock().SetNow({2026, 12, 24, 0, 0, 5});
    online->OnSceneStart("Start");
    EXPECT_EQ(online->OnlineTime(), 0);
    EXPECT_EQ(store->GetString("onlinetimeday"), "2026-12-24 00:00:00");
    EXPECT_EQ(engine->GetScheduler().PendingCount(), pending) << "the old counter gave way to the new one";
    Run(10.0f);
    EXPECT_EQ(online->OnlineTime(), 10);

    // A day whose every tier was collected starts over as well, at the level scene's start too.
    SetDay("2026-12-24 00:00:00", 180, {1, 1, 1});
    Restart();
    online->StartAddOnlineTime();
    ASSERT_FALSE(online->IsCountingNow());
    engine->GetClock().SetNow({2026, 12, 25, 8, 0, 0});
    online->OnSceneStart("Main");
    EXPECT_TRUE(online->IsCountingNow());
    EXPECT_FALSE(online->LastRewardCollected());
    Run(2.0f);
    EXPECT_EQ(online->OnlineTime(), 2);
}

TEST_F(OnlineManagerTest, TheCountPausesWhileTheWindowHasNoFocus) {
    Start();
    online->StartAddOnlineTime();
    Run(5.0f);
    engine->GetPlatform().NotifyFocus(false);
    Run(20.0f);
    EXPECT_EQ(online->OnlineTime(), 5);
    engine->GetPlatform().NotifyFocus(true);
    Run(3.0f);
    EXPECT_EQ(online->OnlineTime(), 8);
}

struct CreditCase {
    bool infinite;
    int time, deletes;
};

TEST_F(OnlineManagerTest, ExtraTimeIsPaidAsTimePropsOnlyWhereTheLanguageHasTheInfiniteMode) {
    for (CreditCase c : {CreditCase{true, 2, 0}, CreditCase{false, 0, 2}}) {
        SetInfiniteEnabled(c.infinite);
        Start();
        SetDay(kToday, 180, {1, 1, 0});
        online->StartAddOnlineTime();
        const int time = data->PropTime();
        const int deletes = data->PropDeleteAnswer();
        ASSERT_EQ(online->Collect().size(), 1u);
        EXPECT_EQ(data->PropTime() - time, c.time) << c.infinite;
        EXPECT_EQ(data->PropDeleteAnswer() - deletes, c.deletes) << c.infinite;
        Stop();
    }
}

TEST_F(OnlineManagerTest, ABrokenTierFileLeavesTheRewardsOffWithOneLineAndChangesNothing) {
    struct Case {
        const char* name;
        std::string text;
        const char* rule;
    };
    nlohmann::json falling = ThreeTiers();
    falling["OnlineRewards"][2]["OnlineTime"] = 90;
    nlohmann::json unknown = ThreeTiers();
    unknown["OnlineRewards"][1]["RewardGoods"][0]["GoodsId"] = 1004;
    const Case cases[] = {
        {"missing", "", "missing or not valid JSON"},
        {"not JSON", "{\"OnlineRewards\": [", "missing or not valid JSON"},
        {"not rising", falling.dump(), "tier 2: OnlineTime 90 does not rise"},
        {"unknown goods", unknown.dump(), "goods 1004 is not one a tier can pay"},
    };
    for (const Case& c : cases) {
        WriteTiers(c.text);
        Start();
        std::vector<std::string> lines;
        int sink = Log::AddSink([&lines](const std::string& line) {
            if (line.find("[OnlineManager]") != std::string::npos) {
                lines.push_back(line);
            }
        });
        online->StartAddOnlineTime();
        online->OnSceneStart("Main");
        Run(2.0f);
        Log::RemoveSink(sink);
        EXPECT_FALSE(online->IsEnabled()) << c.name;
        EXPECT_TRUE(online->LastRewardCollected()) << c.name << ": the gift stays hidden";
        EXPECT_TRUE(online->Collect().empty()) << c.name;
        EXPECT_FALSE(store->HasKey("onlinetimeday")) << c.name;
        EXPECT_FALSE(store->HasKey("onlinetimecount")) << c.name;
        ASSERT_EQ(lines.size(), 1u) << c.name;
        EXPECT_NE(lines[0].find("config/OnlineConfig.json"), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(c.rule), std::string::npos) << lines[0];
        Stop();
    }
}

} // namespace
} // namespace Quenbrook::Testing
