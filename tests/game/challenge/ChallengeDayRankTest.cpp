// Generated day scores, the place of a player last of 31, and the two day rankings.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game/challenge/ChallengeManager.h"
#include "tests/game/challenge/ChallengeFixture.h"

namespace Quenbrook {
namespace {

namespace V = ChallengeValues;
using Testing::ChallengeFixture;
using Testing::Day;

using ChallengeDayRank = ChallengeFixture;

TEST_F(ChallengeDayRank, ADrawIsScaledAndRoundedToAMultipleOfFive) {
    const struct {
        int r;
        int score;
    } cases[] = {{50, 120}, {52, 135}, {22, 50}, {53, 135}, {54, 130}, {89, 225}, {20, 55}, {88, 225}};
    for (const auto& c : cases) {
        EXPECT_EQ(ChallengeManager::FixScore(c.r * 250 / 100), c.score) << "r = " << c.r;
    }
    std::set<int> regular;
    std::set<int> other;
    for (int i = 0; i < 4000; ++i) {
        regular.insert(challenge->DrawDayScore(kRoleRegular));
        other.insert(challenge->DrawDayScore(kRoleOther));
    }
    EXPECT_EQ(*regular.begin(), 120);
    EXPECT_EQ(*regular.rbegin(), 225);
    EXPECT_EQ(*other.begin(), 50);
    EXPECT_EQ(*other.rbegin(), 225);
    EXPECT_FALSE(regular.contains(125)); // a regular's lowest draw, 125, rounds down
    EXPECT_FALSE(regular.contains(220));
    EXPECT_FALSE(other.contains(220)); // 225 to 229 would be needed, and 222 is the most
    for (int score : other) {
        EXPECT_EQ(score % 5, 0);
    }
}

TEST_F(ChallengeDayRank, APlayerLastOfThirtyOneIsGivenThePlaceOfTheirBracket) {
    const struct {
        int myScore;
        int lowest;
        int highest;
    } cases[] = {
        {100, 30, 39},    {95, 30, 39},     {94, 41, 59},     {90, 41, 59},     {89, 61, 79},
        {85, 61, 79},     {84, 81, 99},     {80, 81, 99},     {79, 101, 199},   {75, 101, 199},
        {74, 201, 399},   {70, 201, 399},   {69, 401, 599},   {65, 401, 599},   {64, 601, 799},
        {60, 601, 799},   {59, 801, 999},   {55, 801, 999},   {54, 1001, 1499}, {50, 1001, 1499},
        {49, 1500, 2498}, {45, 1500, 2498}, {44, 2500, 2500}, {40, 2500, 2500}, {39, 3000, 3000},
        {35, 3000, 3000}, {34, 5000, 5000}, {20, 5000, 5000}, {19, 8000, 8000}, {0, 8000, 8000},
    };
    for (const auto& c : cases) {
        for (int draw = 0; draw < 20; ++draw) {
            const int place = challenge->HandleMinePlayerRank(100, c.myScore);
            EXPECT_GE(place, c.lowest) << c.myScore;
            EXPECT_LE(place, c.highest) << c.myScore;
        }
    }
    // 215 points behind a 220 at place 30: 97.7 %.
    const int place = challenge->HandleMinePlayerRank(220, 215);
    EXPECT_GE(place, 30);
    EXPECT_LE(place, 39);
}

TEST_F(ChallengeDayRank, NothingToShowBeforeRoundOneIsOverOrOnSunday) {
    for (const LocalDateTime& at : {Day(2, 6, 0, 0), Day(2, 7, 30, 0), Day(2, 9, 0, 0), Day(6, 12, 0, 0)}) {
        RefreshAt(at);
        EXPECT_TRUE(challenge->GetTodayRank().empty()) << at.ToString();
    }
    EXPECT_EQ(challenge->DayRank(), "");
}

TEST_F(ChallengeDayRank, ThePlayerWhoSkippedRoundOneIsLastAndPlacedFarBehind) {
    RefreshAt(Day(2, 12, 0, 0));
    const std::vector<ChallengeRankPlayer> today = challenge->GetTodayRank();
    ASSERT_EQ(today.size(), 31u);
    EXPECT_TRUE(today.back().IsMe);
    EXPECT_EQ(today.back().Score, 0);
    EXPECT_EQ(today.back().Rank, 8000);
    EXPECT_EQ(challenge->GetMinePlayer().Rank, 8000);
    for (size_t i = 0; i + 1 < today.size(); ++i) {
        EXPECT_EQ(today[i].Rank, static_cast<int>(i) + 1);
        EXPECT_GE(today[i].Score, today[i + 1].Score);
    }
}

TEST_F(ChallengeDayRank, BothDayRankingsHoldAllDayAndTheFinalOneKeepsEachRivalsBetterDraw) {
    RefreshAt(Day(2, 12, 0, 0));
    challenge->SetCurrentFirst(60);
    const std::vector<ChallengeRankPlayer> noon = challenge->GetTodayRank();
    EXPECT_TRUE(challenge->DayRankFirstFlag());
    EXPECT_EQ(Mine(noon).Score, 60);
    RefreshAt(Day(2, 15, 0, 0));
    challenge->SetCurrentFirst(95); // a value set behind the ranking's back changes nothing today
    EXPECT_EQ(challenge->GetTodayRank(), noon);

    RefreshAt(Day(2, 23, 45, 0));
    challenge->SetCurrentNext(80);
    const std::vector<ChallengeRankPlayer> night = challenge->GetTodayRank();
    EXPECT_TRUE(challenge->DayRankNextFlag());
    ASSERT_EQ(night.size(), 31u);
    EXPECT_EQ(Mine(night).Score, 95); // the better round counts
    for (const ChallengeRankPlayer& entry : noon) {
        const ChallengeRankPlayer* later = ChallengeFixture::Find(night, entry.Nick);
        ASSERT_NE(later, nullptr);
        if (!entry.IsMe) {
            EXPECT_GE(later->Score, entry.Score) << entry.Nick;
        }
    }
    EXPECT_EQ(challenge->GetTodayRank(), night);
}

TEST_F(ChallengeDayRank, EqualScoresPutThePlayerFirstThenRegularsThenOthersInRosterOrder) {
    RefreshAt(Day(2, 9, 0, 0));
    std::vector<ChallengeRankPlayer> week = WeekWith(100, 100);
    // Drop a few below the tie so the order of the rest shows.
    week[1].Score = 50;
    week[12].Score = 50;
    std::reverse(week.begin(), week.end()); // stored in another order: the rosters' order still decides
    Store(V::WeekRank, week);
    RefreshAt(Day(2, 12, 0, 0));
    const std::vector<ChallengeRankPlayer> view = challenge->GetWeekRank();
    ASSERT_EQ(view.size(), 31u);
    EXPECT_TRUE(view[0].IsMe);
    EXPECT_EQ(view[1].Nick, challenge->TenPlayers()[0].Nick);
    EXPECT_EQ(view[2].Nick, challenge->TenPlayers()[2].Nick);
    EXPECT_EQ(view[9].Nick, challenge->TenPlayers()[9].Nick);
    EXPECT_EQ(view[10].Nick, challenge->OtherPlayers()[0].Nick);
    EXPECT_EQ(view[11].Nick, challenge->OtherPlayers()[1].Nick);
    EXPECT_EQ(view[29].Nick, challenge->TenPlayers()[1].Nick);
    EXPECT_EQ(view[30].Nick, challenge->OtherPlayers()[2].Nick);
}

TEST_F(ChallengeDayRank, ARefusedDayRankingIsMadeAgainWithOneLogLine) {
    RefreshAt(Day(2, 12, 0, 0));
    challenge->SetDayRank("[1,2]");
    challenge->SetDayRankFirstFlag(true);
    log.clear();
    const std::vector<ChallengeRankPlayer> today = challenge->GetTodayRank();
    EXPECT_EQ(today.size(), 31u);
    EXPECT_EQ(LinesWith("\"CE_DayRank\" refused: 2 entries where 31 belong"), 1u);
    EXPECT_EQ(Stored(V::DayRank), today);
}

TEST_F(ChallengeDayRank, ANewNicknameFollowsThePlayerIntoEveryStoredRanking) {
    RefreshAt(Day(2, 12, 0, 0));
    challenge->SetCurrentFirst(30);
    challenge->GetTodayRank();
    challenge->GetWeekRank();
    const std::vector<ChallengeRankPlayer> dayBefore = Stored(V::DayRank);
    engine->Store().SetString("CurrentNickName", "Peregrino");
    engine->Store().SetInt("CurrentAmAvatorID", 9);
    challenge->ResetMinePlayer("You");
    for (const StoredValue<std::string>* key : {&V::DayRank, &V::WeekRank, &V::WeekDayRankFirst}) {
        const std::vector<ChallengeRankPlayer> list = Stored(*key);
        ASSERT_EQ(list.size(), 31u) << key->key;
        EXPECT_EQ(Mine(list).Nick, "Peregrino") << key->key;
        EXPECT_EQ(Mine(list).AvatarID, 9) << key->key;
        EXPECT_EQ(ChallengeFixture::Find(list, "You"), nullptr);
    }
    const std::vector<ChallengeRankPlayer> dayAfter = Stored(V::DayRank);
    for (size_t i = 0; i < dayAfter.size(); ++i) {
        EXPECT_EQ(dayAfter[i].Score, dayBefore[i].Score);
    }
    EXPECT_EQ(challenge->WeekDayRankNext(), "");
}

} // namespace
} // namespace Quenbrook
