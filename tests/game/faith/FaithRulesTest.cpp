// The rules of the day's bubbles, the tree, the cards, the sign-in and the daily faith tasks.
#include "tests/game/faith/FaithFixture.h"

namespace Quenbrook::FaithTest {
namespace {

using List = std::vector<int>;

struct FaithRulesTest : FaithFixture {
    void SetUp() override {
        FaithFixture::SetUp();
        Start();
    }
};

TEST_F(FaithRulesTest, RightAnswersFeedTheLevelSlotsInTurnAndTasksTheTaskSlots) {
    std::vector<int> cursor;
    for (int i = 0; i < 5; ++i) {
        faith->AddFaithDaily(5, FaithType::Level);
        cursor.push_back(Int("faith_dailyLevelComp"));
    }
    EXPECT_EQ(cursor, (List{1, 2, 3, 1, 2}));
    EXPECT_EQ(faith->GetFaithDaily(), (List{10, 10, 5, 0, 0}));
    faith->AddFaithDaily(10, FaithType::Task);
    faith->AddFaithDaily(20, FaithType::Task);
    faith->AddFaithDaily(30, FaithType::Task); // no task slot left: dropped
    EXPECT_EQ(Text("faith_daily"), "10,10,5,10,20");
    EXPECT_EQ(Int("faith_dailyLevelComp"), 2);
    // A value set from outside counts at once: the next answer goes to the slot after it.
    store->SetInt("faith_dailyLevelComp", 0);
    faith->AddFaithDaily(5, FaithType::Level);
    EXPECT_EQ(faith->GetFaithDaily(), (List{15, 10, 5, 10, 20}));
}

TEST_F(FaithRulesTest, ATappedBubbleIsTakenByValueAndItsFaithAddedInOneSave) {
    faith->SetFaithDaily({10, 5, 5, 10, 0});
    faith->SubFaithDaily(5, FaithType::Level);
    EXPECT_EQ(faith->GetFaithDaily(), (List{10, 0, 5, 10, 0}));
    EXPECT_TRUE(faith->CollectFaithDaily(10, FaithType::Task));
    store->DiscardUnsaved(); // killed right after the tap
    EXPECT_EQ(faith->GetFaithDaily(), (List{10, 0, 5, 0, 0}));
    EXPECT_EQ(faith->FaithTotal(), 10);
    EXPECT_FALSE(faith->CollectFaithDaily(40, FaithType::Level));
    EXPECT_EQ(faith->FaithTotal(), 10);
}

TEST_F(FaithRulesTest, TheTreeClimbsToItsTopThenFillsAndThePickStartsItAgain) {
    faith->SetFaithTotal(10);
    faith->FaithLevelUp(true); // 10 of 30: not yet
    EXPECT_EQ(faith->CurrentFaithLevel(), 1);
    faith->SetFaithTotal(1640 + 500); // every level, the top once more, and some over
    List levels;
    for (int i = 0; i < 9; ++i) {
        faith->FaithLevelUp(true);
        levels.push_back(faith->CurrentFaithLevel());
    }
    EXPECT_EQ(levels, (List{2, 3, 4, 5, 6, 7, 8, 8, 8}));
    EXPECT_EQ(faith->TreeStatus(), 1);
    EXPECT_EQ(faith->FaithTotal(), 500); // full: no more level-ups are paid
    faith->AddFaithTotal(20);
    EXPECT_EQ(faith->FaithTotal(), 520);

    const int card = faith->GetWillGotLuckyCardID();
    EXPECT_EQ(card, 5001);
    faith->UnlockCard(card);
    faith->ResetTreeStatus(); // the pick: the top level's faith is paid once more
    EXPECT_EQ(faith->TreeStatus(), 0);
    EXPECT_EQ(Int("faith_cardId_wgot"), 0);
    EXPECT_EQ(faith->FaithTotal(), 70);
    faith->ResetTreeStatus(); // 70 does not cover it: the total stays
    EXPECT_EQ(faith->FaithTotal(), 70);
    EXPECT_EQ(faith->CurrentFaithLevel(), 8);
}

TEST_F(FaithRulesTest, TheCardDrawTakesOnlyTheFirstCardNotYetWon) {
    struct Case {
        const char* what;
        std::vector<int> probit; // for 5001, 5002, ...; the rest 100
        std::string unlocked;
        bool token;
        int card;
    };
    const Case cases[] = {
        {"none won yet", {}, "", false, 5001},
        {"two won", {}, "5001,5002,", false, 5003},
        {"won out of order", {}, "5002,", false, 5001},
        {"the first missing card can never be drawn", {100, 0}, "5001,", true, 0},
        {"all twelve won", {}, "5001,5002,5003,5004,5005,5006,5007,5008,5009,5010,5011,5012,", true, 0},
    };
    for (const Case& c : cases) {
        config = SmallConfig();
        for (size_t i = 0; i < c.probit.size(); ++i) {
            config->LuckyCardList[i].Probit = c.probit[i];
        }
        store->SetString("faith_cards_unlocked", c.unlocked);
        store->SetInt("faith_cardId_wgot", 0);
        store->Save();
        Start();
        for (int draw = 0; draw < 20; ++draw) {
            const int card = faith->GetWillGotLuckyCardID();
            if (c.token) {
                EXPECT_TRUE(FaithCards::IsToken(card)) << c.what << ": " << card;
            } else {
                EXPECT_EQ(card, c.card) << c.what;
            }
            store->SetInt("faith_cardId_wgot", 0);
        }
    }
}

TEST_F(FaithRulesTest, ADrawnCardStaysDrawnAcrossRestartsUntilThePick) {
    config->LuckyCardList[0].Probit = 0;
    Start();
    const int token = faith->GetWillGotLuckyCardID();
    ASSERT_TRUE(FaithCards::IsToken(token));
    config->LuckyCardList[0].Probit = 100;
    Start();
    EXPECT_EQ(faith->GetWillGotLuckyCardID(), token);
}

TEST_F(FaithRulesTest, AWonCardIsSavedAtOnceAndOnlyOnce) {
    faith->UnlockCard(5001);
    faith->UnlockCard(5004);
    faith->UnlockCard(5001);
    faith->UnlockCard(6002); // a token is no card to collect
    store->DiscardUnsaved();
    EXPECT_EQ(Text("faith_cards_unlocked"), "5001,5004,");
    EXPECT_EQ(faith->GetUnlockedCardIDList(), (List{5001, 5004}));
}

TEST_F(FaithRulesTest, SevenDaysInARowPayTheSignInListAndTheEighthStartsAgain) {
    List paid;
    for (int day = 1; day <= 8; ++day) {
        ASSERT_TRUE(faith->CanSignIn()) << "day " << day;
        faith->SignIn();
        faith->SignIn(); // a second tap pays nothing more
        EXPECT_FALSE(faith->CanSignIn());
        paid.push_back(faith->GetFaithDaily()[3]);
        EXPECT_EQ(faith->GetFaithDaily()[4], 0);
        EXPECT_EQ(Int("faith_signInIdx"), day <= 7 ? day : 1);
        Days(1);
        Start();
    }
    EXPECT_EQ(paid, (List{10, 11, 12, 13, 14, 15, 50, 10}));
}

TEST_F(FaithRulesTest, AMissedDayStartsTheRunAgainAtTheNextStart) {
    faith->SignIn();
    Days(1);
    Start();
    faith->SignIn();
    EXPECT_EQ(Int("faith_signInIdx"), 2);
    Days(2);
    Start();
    EXPECT_EQ(Int("faith_signInIdx"), 0);
    EXPECT_EQ(Text("faith_signInTime"), "");
    faith->SignIn();
    EXPECT_EQ(faith->GetFaithDaily()[3], 10);
}

TEST_F(FaithRulesTest, ChapterTiersCountTheWholeDayAndPropTiersCountFromZero) {
    // Both with conditions 1 and 3.
    faith->DailyChapterAdd();
    faith->DailyChapterAdd(); // waits to be claimed: not counted
    EXPECT_EQ(Int("faith_dailyChapter"), 1);
    EXPECT_EQ(Int("faith_dailyChapterStatus"), 1);
    faith->GainDailyChapterReward();
    faith->GainDailyChapterReward(); // claimed already
    EXPECT_EQ(faith->GetFaithDaily(), (List{0, 0, 0, 10, 0}));
    faith->DailyChapterAdd();
    EXPECT_EQ(Int("faith_dailyChapterStatus"), 0);
    faith->DailyChapterAdd(); // 1, 2, 3
    EXPECT_EQ(Int("faith_dailyChapterStatus"), 1);

    faith->DailyPropAdd();
    faith->GainDailyPropReward();
    EXPECT_EQ(Int("faith_dailyProp"), 0);
    faith->DailyPropAdd();
    faith->DailyPropAdd();
    EXPECT_EQ(Int("faith_dailyPropStatus"), 0);
    faith->DailyPropAdd();
    EXPECT_EQ(Int("faith_dailyPropStatus"), 1);

    const std::vector<FaithTaskData> rows = faith->GetFaithTaskList();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1], (FaithTaskData{FaithTaskType::DailyChapter, 3, 20, 1, "", ""}));
    EXPECT_EQ(rows[2], (FaithTaskData{FaithTaskType::DailyProp, 3, 20, 1, "", ""}));
    faith->GainDailyChapterReward();
    EXPECT_EQ(faith->GetFaithTaskList()[1], (FaithTaskData{FaithTaskType::DailyChapter, 3, 20, 0, "", ""}));
    faith->DailyChapterAdd(); // past the last tier: nothing more today
    EXPECT_EQ(Int("faith_dailyChapter"), 3);
}

TEST_F(FaithRulesTest, TheOnlineCounterCountsSecondsOnTheMainLoopTierByTier) {
    // Tiers of 1 and 2 minutes.
    Run(30.0f);
    EXPECT_EQ(Int("faith_onlineTime"), 30);
    EXPECT_EQ(LogLinesWith("[FaithManager log] OnlineTime=30"), 1);
    faith->OnlineTimeCheck(); // asking again starts no second counter
    Run(40.0f);
    EXPECT_EQ(Int("faith_onlineTime"), 60);
    EXPECT_EQ(Int("faith_onlineStatus"), 1);
    EXPECT_EQ(faith->GetFaithTaskList()[0], (FaithTaskData{FaithTaskType::DailyOnline, 1, 10, 1, "", ""}));

    faith->GainDailyOnlineReward();
    EXPECT_EQ(faith->GetFaithDaily()[3], 10);
    EXPECT_EQ(faith->GetFaithTaskList()[0], (FaithTaskData{FaithTaskType::DailyOnline, 2, 20, 0, "", ""}));
    Run(121.0f);
    EXPECT_EQ(Int("faith_onlineTime"), 120);
    faith->GainDailyOnlineReward();
    Run(10.0f);
    EXPECT_EQ(Int("faith_onlineTime"), 0); // every tier claimed: no more counting today
    EXPECT_EQ(faith->GetFaithTaskList()[0], (FaithTaskData{FaithTaskType::DailyOnline, 2, 20, 0, "", ""}));
    EXPECT_EQ(faith->GetFaithDaily(), (List{0, 0, 0, 10, 20}));
}

TEST_F(FaithRulesTest, TheSocialLoginRowPaysOnceAndThenIsGoneForGood) {
    ASSERT_EQ(faith->GetFaithTaskList().size(), 4u);
    EXPECT_EQ(faith->GetFaithTaskList()[3], (FaithTaskData{FaithTaskType::BindFacebook, 0, 50, 0, "", ""}));
    faith->GainBindFacebookReward(); // not logged in yet
    EXPECT_EQ(faith->GetFaithDaily()[3], 0);
    faith->SetBindFacebook(1);
    EXPECT_EQ(faith->GetFaithTaskList()[3].Status, 1);
    faith->GainBindFacebookReward();
    faith->GainBindFacebookReward();
    EXPECT_EQ(faith->GetFaithDaily(), (List{0, 0, 0, 50, 0}));
    EXPECT_EQ(faith->GetFaithTaskList().size(), 3u);
    Days(1);
    Start();
    EXPECT_EQ(faith->GetFaithTaskList().size(), 3u);
}

} // namespace
} // namespace Quenbrook::FaithTest
