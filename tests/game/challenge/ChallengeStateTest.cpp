// The challenge state: start-up, rosters, the day change and the hearts.
#include <gtest/gtest.h>

#include <set>

#include "engine/store/SettingsStore.h"
#include "game/challenge/ChallengeManager.h"
#include "tests/game/challenge/ChallengeFixture.h"

namespace Quenbrook {
namespace {

namespace V = ChallengeValues;
using Testing::ChallengeFixture;
using Testing::Day;

using ChallengeState = ChallengeFixture;

TEST_F(ChallengeState, StartUpFillsTheRewardTablesAndThirtyRivalsWithDistinctNames) {
    const auto& boxes = challenge->BoxGiftMap();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes.at(2),
              (std::vector<TaskRewardItem>{{1001, 3, 0, true}, {2001, 200, 0, true}, {1002, 2, 0, true}}));
    EXPECT_EQ(challenge->BaseWeekRewardItem(), (TaskRewardItem{2001, 70, 0, true}));
    ASSERT_EQ(challenge->DayRankRewardItems().size(), 4u);
    EXPECT_EQ(challenge->DayRankRewardItems()[3].Count, 70);

    std::set<std::string> names;
    for (const auto* roster : {&challenge->TenPlayers(), &challenge->OtherPlayers()}) {
        for (const ChallengeRankPlayer& rival : *roster) {
            names.insert(rival.Nick);
            EXPECT_GE(rival.AvatarID, 1);
            EXPECT_LE(rival.AvatarID, 11);
            EXPECT_FALSE(rival.IsMe);
            EXPECT_FALSE(challenge->CheckNick(rival.Nick));
        }
    }
    EXPECT_EQ(challenge->TenPlayers().size(), 10u);
    EXPECT_EQ(challenge->OtherPlayers().size(), 20u);
    EXPECT_EQ(challenge->TenPlayers()[0].Role, kRoleRegular);
    EXPECT_EQ(challenge->OtherPlayers()[0].Role, kRoleOther);
    EXPECT_EQ(names.size(), 30u);
    EXPECT_EQ(challenge->NameList().size(), 10u);
    EXPECT_TRUE(challenge->CheckNick("Peregrino"));
    EXPECT_EQ(LinesWith("ChallengeManager Init"), 1u);
}

TEST_F(ChallengeState, TheRostersAreStoredAndReadBackAtTheNextStart) {
    const std::vector<ChallengeRankPlayer> ten = challenge->TenPlayers();
    const std::vector<ChallengeRankPlayer> others = challenge->OtherPlayers();
    EXPECT_EQ(RankListText::Read(challenge->ConstPlayers(), RankListKind::Regulars).list, ten);
    ChallengeManager& again = StartManager();
    EXPECT_EQ(again.TenPlayers(), ten);
    EXPECT_EQ(again.OtherPlayers(), others);
}

TEST_F(ChallengeState, ARefusedRosterIsMadeAgainFromNamesNobodyElseCarries) {
    const std::vector<ChallengeRankPlayer> others = challenge->OtherPlayers();
    // The player took a name that was still free; then the regulars' text broke.
    const std::string freeName = challenge->NameList().front();
    engine->Store().SetString("CurrentNickName", freeName);
    engine->Store().SetString(V::ConstPlayers.key, "[{\"Nick\":");
    log.clear();
    ChallengeManager& again = StartManager();
    EXPECT_EQ(LinesWith("\"CE_ConstPlayers\" refused: not JSON"), 1u);
    EXPECT_EQ(again.OtherPlayers(), others);
    ASSERT_EQ(again.TenPlayers().size(), 10u);
    for (const ChallengeRankPlayer& regular : again.TenPlayers()) {
        EXPECT_NE(regular.Nick, freeName);
        EXPECT_EQ(ChallengeFixture::Find(others, regular.Nick), nullptr) << regular.Nick;
    }
    EXPECT_EQ(RankListText::Read(again.ConstPlayers(), RankListKind::Regulars).list, again.TenPlayers());
}

TEST_F(ChallengeState, AFreshInstallStartsItsFirstDayWithAFreshWeek) {
    RefreshAt(Day(2, 9, 0, 0));
    EXPECT_EQ(challenge->ResetCycle(), DataManager::DateText(Day(2)));
    EXPECT_EQ(challenge->CurrentHeart(), 3);
    EXPECT_EQ(challenge->CurrentFirst(), -1);
    EXPECT_EQ(challenge->CurrentNext(), -1);
    EXPECT_EQ(Stored(V::WeekRank).size(), 31u);
    EXPECT_EQ(challenge->Mode(), ChallengeMode::None);
}

TEST_F(ChallengeState, TheDayChangesOnceADayAndNeverWhenTheClockGoesBack) {
    RefreshAt(Day(2, 9, 0, 0));
    const struct {
        LocalDateTime at;
        bool changes;
    } steps[] = {
        {Day(2, 23, 59, 59), false}, // same day
        {Day(3, 0, 0, 0), true},     // next day
        {Day(3, 12, 0, 0), false},   // a second check of that day
        {Day(1, 12, 0, 0), false},   // the clock set back
        {Day(3, 13, 0, 0), false},   // and forward again to a day already changed
        {Day(12, 8, 0, 0), true},    // a jump of nine days is one change
    };
    for (const auto& step : steps) {
        challenge->SetCurrentHeart(5); // two videos watched today
        challenge->SetPromptFree(0);
        challenge->SetCurrentFirst(25);
        challenge->SetDayRankGot(true);
        challenge->SetWeekRankGot(true);
        challenge->SetDayRank("x");
        challenge->SetWeekDayRankNextFlag(true);
        challenge->SetMode(ChallengeMode::First);
        RefreshAt(step.at);
        SCOPED_TRACE(step.at.ToString());
        EXPECT_EQ(challenge->CurrentHeart(), step.changes ? 3 : 5);
        EXPECT_EQ(challenge->PromptFree(), step.changes ? 2 : 0);
        EXPECT_EQ(challenge->CurrentFirst(), step.changes ? -1 : 25);
        EXPECT_EQ(challenge->DayRankGot(), !step.changes);
        EXPECT_EQ(challenge->WeekRankGot(), !step.changes);
        EXPECT_EQ(challenge->DayRank(), step.changes ? "" : "x");
        EXPECT_EQ(challenge->WeekDayRankNextFlag(), !step.changes);
        EXPECT_EQ(challenge->Mode(), ChallengeMode::None);
    }
    EXPECT_EQ(challenge->ResetCycle(), DataManager::DateText(Day(12)));
}

TEST_F(ChallengeState, AStoredDayThatDoesNotParseStartsTheDayAnewWithAFreshWeek) {
    challenge->SetResetCycle("el martes");
    challenge->SetCurrentFirst(40);
    challenge->SetCurrentHeart(0);
    RefreshAt(Day(2, 12, 0, 0));
    EXPECT_EQ(LinesWith("\"CE_ResetCycle\" does not read as a date"), 1u);
    EXPECT_EQ(challenge->ResetCycle(), DataManager::DateText(Day(2)));
    EXPECT_EQ(challenge->CurrentFirst(), -1); // today's round 1 can be played
    EXPECT_EQ(challenge->CurrentHeart(), 3);
    const std::vector<ChallengeRankPlayer> week = Stored(V::WeekRank);
    ASSERT_EQ(week.size(), 31u);
    EXPECT_EQ(Mine(week).Score, 0);
    EXPECT_GE(week.front().Score, 2 * 120); // Monday and Tuesday drawn
}

TEST_F(ChallengeState, PropertiesReadTheStoreEachTime) {
    engine->Store().SetInt(V::CurrentHeart.key, 7);
    EXPECT_EQ(challenge->CurrentHeart(), 7);
    engine->Store().SetInt(V::CurrentNext.key, -9);
    EXPECT_EQ(challenge->CurrentNext(), -1);
    challenge->SetWeekRankReset(true);
    EXPECT_EQ(engine->Store().GetInt(V::WeekRankReset.key, 0), 1);
}

} // namespace
} // namespace Quenbrook
