// The start of the day: the first start, the second day's attribution event, the rollover, the
// clock set back and the missing configuration.
#include "tests/game/faith/FaithFixture.h"

namespace Quenbrook::FaithTest {
namespace {

constexpr const char* kToday = "2026-12-23 00:00:00";

struct FaithDayTest : FaithFixture {
    void Put(const std::string& key, int value) {
        store->SetInt(key, value);
        store->Save();
    }
    void Put(const std::string& key, const std::string& value) {
        store->SetString(key, value);
        store->Save();
    }
};

TEST_F(FaithDayTest, TheFirstStartStoresTodayAndResetsNothing) {
    Put("faith_daily", "5,0,0,0,0");
    Start();
    EXPECT_EQ(Text("faith_firstDay"), kToday);
    EXPECT_EQ(Text("faith_lastDay"), kToday);
    EXPECT_EQ(Text("faith_daily"), "5,0,0,0,0");
    EXPECT_EQ(faith->CurrentFaithLevel(), 1);
    EXPECT_EQ(faith->FaithTotal(), 0);
    EXPECT_EQ(faith->TreeStatus(), 0);
    EXPECT_TRUE(AttributionEvents().empty());
}

TEST_F(FaithDayTest, EveryStartOnTheSecondDayAndOnlyThenReportsTheSecondLogin) {
    Start();
    EXPECT_TRUE(AttributionEvents().empty());
    Days(1);
    Start();
    EXPECT_EQ(AttributionEvents(), std::vector<std::string>{"llog2n"});
    Seconds(3600);
    Start();
    EXPECT_EQ(AttributionEvents(), std::vector<std::string>{"llog2n"});
    Days(1);
    Start();
    EXPECT_TRUE(AttributionEvents().empty());
    EXPECT_EQ(Text("faith_firstDay"), kToday);
}

TEST_F(FaithDayTest, ANewDayClearsExactlyTheDailyKeys) {
    Start();
    const std::vector<std::string> daily = {"faith_dailyLevelComp",     "faith_onlineTime",
                                            "faith_onlineProgress",     "faith_onlineStatus",
                                            "faith_dailyChapter",       "faith_dailyChapterProgress",
                                            "faith_dailyChapterStatus", "faith_dailyProp",
                                            "faith_dailyPropProgress",  "faith_dailyPropStatus"};
    const std::vector<std::string> kept = {"faith_level",         "faith_total",     "faith_tree_status",
                                           "faith_cardId_wgot",   "faith_signInIdx", "faith_facebook",
                                           "faith_facebookStatus"};
    for (const std::string& key : daily) {
        Put(key, 1);
    }
    for (const std::string& key : kept) {
        Put(key, 1);
    }
    Put("faith_daily", "5,5,5,10,10");
    Put("faith_cards_unlocked", "5001,");
    Put("faith_signInTime", kToday);

    Start(); // the same day again: nothing is reset
    EXPECT_EQ(Text("faith_daily"), "5,5,5,10,10");
    Days(1);
    Start();
    EXPECT_EQ(Text("faith_daily"), "");
    for (const std::string& key : daily) {
        EXPECT_EQ(Int(key), 0) << key;
    }
    for (const std::string& key : kept) {
        EXPECT_EQ(Int(key), 1) << key;
    }
    EXPECT_EQ(Text("faith_cards_unlocked"), "5001,");
    EXPECT_EQ(Text("faith_signInTime"), kToday);
    EXPECT_EQ(Text("faith_lastDay"), "2026-12-24 00:00:00");
}

TEST_F(FaithDayTest, MidnightDuringARunKeepsTheDayUntilTheNextStartButTheSignInSeesIt) {
    Start();
    faith->SignIn();
    faith->AddFaithDaily(5, FaithType::Level);
    EXPECT_FALSE(faith->CanSignIn());
    Seconds(15 * 3600); // 01:00 the next day, the same run
    EXPECT_TRUE(faith->CanSignIn());
    EXPECT_EQ(Text("faith_daily"), "5,0,0,10,0");
    EXPECT_EQ(Int("faith_dailyLevelComp"), 1);
    Start();
    EXPECT_EQ(Text("faith_daily"), "");
}

TEST_F(FaithDayTest, AClockSetBackBeforeTheStoredDayLosesNothingAndGivesNothing) {
    Start();
    faith->SignIn();
    faith->AddFaithDaily(5, FaithType::Level);
    Days(-3);
    Start();
    EXPECT_EQ(Text("faith_daily"), "5,0,0,10,0");
    EXPECT_EQ(Text("faith_lastDay"), kToday);
    EXPECT_FALSE(faith->CanSignIn());
    EXPECT_EQ(Int("faith_signInIdx"), 1);
    Days(3);
    Start();
    EXPECT_EQ(Text("faith_daily"), "5,0,0,10,0");
}

TEST_F(FaithDayTest, WithoutTheConfigurationOnlyTheFirstDayIsKeptAndNothingElseMoves) {
    config.reset();
    Start();
    EXPECT_EQ(Text("faith_firstDay"), kToday);
    EXPECT_EQ(Text("faith_lastDay"), "<none>");
    EXPECT_EQ(faith->GetFaithDataConfig(), nullptr);
    int refreshed = 0;
    faith->SetFaithDailyListener([&refreshed] { ++refreshed; });
    faith->AddFaithDaily(5, FaithType::Level);
    EXPECT_EQ(refreshed, 1); // the panel is told all the same
    faith->SetFaithTotal(1000);
    faith->FaithLevelUp(true);
    faith->SignIn();
    faith->DailyChapterAdd();
    faith->DailyPropAdd();
    faith->SetBindFacebook(1);
    faith->GainBindFacebookReward();
    Run(3.0f);
    EXPECT_EQ(faith->CurrentFaithLevel(), 1);
    EXPECT_EQ(Text("faith_daily"), "<none>");
    EXPECT_EQ(Int("faith_dailyChapter"), -1);
    EXPECT_EQ(Int("faith_dailyProp"), -1);
    EXPECT_EQ(Int("faith_onlineTime"), -1);
    EXPECT_EQ(Int("faith_facebookStatus"), -1);
    EXPECT_TRUE(faith->GetFaithTaskList().empty());
    EXPECT_TRUE(FaithCards::IsToken(faith->GetWillGotLuckyCardID()));
}

TEST_F(FaithDayTest, TheShippedConfigurationIsTheDefaultSourceAndLoads) {
    FaithManager shipped(*engine);
    shipped.LoadFaithData();
    ASSERT_NE(shipped.GetFaithDataConfig(), nullptr);
    EXPECT_EQ(shipped.GetFaithDataConfig()->PopNumMax, 10);
    EXPECT_EQ(shipped.GetFaithDataConfig()->LevelFaithNum, 5);
}

TEST_F(FaithDayTest, DamagedStoredValuesReadSafelyWithOneLogLineEach) {
    Start();
    Put("faith_daily", "5,x,-3,7,,9,9,9,9");
    Put("faith_level", 12);
    Put("faith_signInIdx", 9);
    Put("faith_cards_unlocked", "5001,abc,42,5003,5001,");
    Put("faith_cardId_wgot", 777);
    EXPECT_EQ(faith->GetFaithDaily(), (std::vector<int>{5, 0, 0, 7, 9}));
    EXPECT_EQ(faith->GetFaithDaily(), (std::vector<int>{5, 0, 0, 7, 9}));
    EXPECT_EQ(faith->CurrentFaithLevel(), 8);
    Put("faith_level", -2);
    EXPECT_EQ(faith->CurrentFaithLevel(), 1);
    EXPECT_EQ(faith->GetUnlockedCardIDList(), (std::vector<int>{5001, 5003}));
    EXPECT_EQ(faith->GetWillGotLuckyCardID(), 5002);
    Put("faith_signInTime", kToday);
    EXPECT_FALSE(faith->CanSignIn()); // the index reads 0, and today is signed
    for (const char* key :
         {"faith_daily", "faith_level", "faith_signInIdx", "faith_cards_unlocked", "faith_cardId_wgot"}) {
        EXPECT_EQ(LogLinesWith(std::string("\"") + key + "\""), 1) << key;
    }
}

TEST_F(FaithDayTest, DatesThatDoNotParseCountAsLongPast) {
    Start();
    Put("faith_daily", "5,0,0,0,0");
    Put("faith_lastDay", "yesterday-ish");
    Put("faith_signInIdx", 3);
    Put("faith_signInTime", "garbage");
    Put("faith_firstDay", "nonsense");
    Days(1);
    Start();
    EXPECT_EQ(Text("faith_daily"), "");   // rolled over
    EXPECT_EQ(Int("faith_signInIdx"), 0); // a missed day
    EXPECT_EQ(Text("faith_signInTime"), "");
    EXPECT_TRUE(AttributionEvents().empty());      // no second login
    EXPECT_EQ(Text("faith_firstDay"), "nonsense"); // nothing stored is thrown away
    EXPECT_TRUE(faith->CanSignIn());
}

} // namespace
} // namespace Quenbrook::FaithTest
