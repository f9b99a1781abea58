// The week ranking: fresh weeks, the views after each round, the Monday restart and the update at
// a day change that folds in the last day played and draws the days the app stayed closed.
#include <gtest/gtest.h>

#include "game/challenge/ChallengeManager.h"
#include "tests/game/challenge/ChallengeFixture.h"

namespace Quenbrook {
namespace {

namespace V = ChallengeValues;
using Testing::ChallengeFixture;
using Testing::Day;
using Testing::ExpectDrawnDays;

using ChallengeWeekRank = ChallengeFixture;

TEST_F(ChallengeWeekRank, AFreshWeekDrawsTheDaysAlreadyPastForTheRivalsOnly) {
    for (int day = 0; day < 7; ++day) {
        At(Day(day, 10));
        challenge->CreateNewWeekRank();
        const std::vector<ChallengeRankPlayer> week = Stored(V::WeekRank);
        SCOPED_TRACE(day);
        ExpectDrawnDays(WeekWith(0, 0), week, day);
        EXPECT_EQ(Mine(week).Score, 0);
        // Ranked from Tuesday on; a Monday's list is stored as made.
        EXPECT_EQ(week.front().Rank, day == 0 ? 0 : 1);
    }
}

TEST_F(ChallengeWeekRank, AnInstallOnWednesdayGetsMondayAndTuesdayDrawn) {
    RefreshAt(Day(2, 7));
    const std::vector<ChallengeRankPlayer> week = challenge->GetWeekRank();
    ExpectDrawnDays(WeekWith(0, 0), week, 2);
    EXPECT_EQ(Mine(week).Score, 0);
    EXPECT_EQ(week.back().Rank, 8000);
}

TEST_F(ChallengeWeekRank, TheViewsAfterEachRoundAddTodayAndHoldForTheDay) {
    RefreshAt(Day(2, 7));
    const std::vector<ChallengeRankPlayer> week = Stored(V::WeekRank);
    RefreshAt(Day(2, 12));
    challenge->SetCurrentFirst(45);
    const std::vector<ChallengeRankPlayer> today = challenge->GetTodayRank();
    const std::vector<ChallengeRankPlayer> view = challenge->GetWeekRank();
    EXPECT_TRUE(challenge->WeekDayRankFirstFlag());
    for (const ChallengeRankPlayer& entry : view) {
        EXPECT_EQ(entry.Score, ChallengeFixture::Find(week, entry.Nick)->Score +
                                   ChallengeFixture::Find(today, entry.Nick)->Score);
    }
    EXPECT_EQ(Stored(V::WeekRank), week); // the week itself moves only at the day change
    challenge->SetDayRank("");
    EXPECT_EQ(challenge->GetWeekRank(), view);

    RefreshAt(Day(2, 23, 40));
    const std::vector<ChallengeRankPlayer> night = challenge->GetWeekRank();
    EXPECT_TRUE(challenge->WeekDayRankNextFlag());
    EXPECT_EQ(Stored(V::WeekDayRankNext), night);
    EXPECT_EQ(Stored(V::WeekDayRankFirst), view);
}

TEST_F(ChallengeWeekRank, OnMondayLastWeekStandsUntilRoundOneIsOver) {
    RefreshAt(Day(0, 7));
    const std::vector<ChallengeRankPlayer> lastWeek = WeekWith(900, 300);
    Store(V::WeekRank, lastWeek);
    RefreshAt(Day(0, 9));
    EXPECT_EQ(challenge->GetWeekRank(), lastWeek);
    EXPECT_FALSE(challenge->WeekRankReset());

    RefreshAt(Day(0, 12));
    const std::vector<ChallengeRankPlayer> fresh = challenge->GetWeekRank();
    EXPECT_TRUE(challenge->WeekRankReset());
    EXPECT_EQ(Mine(fresh).Score, 0);
    ExpectDrawnDays(WeekWith(0, 0), Stored(V::WeekRank), 0);
    // The restart happens once: a later Monday view keeps the new week.
    Store(V::WeekRank, WeekWith(5, 5));
    challenge->SetWeekDayRankFirstFlag(false);
    EXPECT_EQ(Mine(challenge->GetWeekRank()).Score, 5);
}

// A player who looks at both rankings after each round, Monday to Saturday.
TEST_F(ChallengeWeekRank, AWeekPlayedEveryDayFoldsEachEveningViewIntoTheWeek) {
    RefreshAt(Day(0, 7));
    int total = 0;
    std::vector<ChallengeRankPlayer> evening;
    for (int day = 0; day < 6; ++day) {
        SCOPED_TRACE(day);
        RefreshAt(Day(day, 7));
        if (day > 0) {
            EXPECT_EQ(Stored(V::WeekRank), evening); // the view after round 2 became the week
        }
        RefreshAt(Day(day, 12));
        challenge->SetCurrentFirst(10 * (day + 1));
        challenge->GetTodayRank();
        challenge->GetWeekRank();
        RefreshAt(Day(day, 23, 45));
        challenge->SetCurrentNext(5);
        challenge->GetTodayRank();
        evening = challenge->GetWeekRank();
        total += 10 * (day + 1);
        EXPECT_EQ(Mine(evening).Score, total);
    }
    RefreshAt(Day(6, 10)); // Sunday closes Saturday
    EXPECT_EQ(Stored(V::WeekRank), evening);
    EXPECT_EQ(challenge->GetWeekRank(), evening);
    RefreshAt(Day(7, 7)); // Monday morning: still last week's result
    EXPECT_EQ(Stored(V::WeekRank), evening);
    EXPECT_FALSE(challenge->WeekRankReset());
}

TEST_F(ChallengeWeekRank, AGapFromTuesdayToFridayClosesTuesdayAndDrawsTheDaysBetween) {
    RefreshAt(Day(1, 7));
    RefreshAt(Day(1, 12));
    challenge->SetCurrentFirst(30);
    const std::vector<ChallengeRankPlayer> tuesday = challenge->GetTodayRank();
    challenge->GetWeekRank(); // only the view after round 1 is seen
    const std::vector<ChallengeRankPlayer> week = Stored(V::WeekRank);

    RefreshAt(Day(4, 7));
    const std::vector<ChallengeRankPlayer> friday = Stored(V::WeekRank);
    // Tuesday's final score (at least the one shown at noon) and two drawn days, Wednesday and Thursday.
    for (const ChallengeRankPlayer& entry : friday) {
        if (entry.IsMe) {
            EXPECT_EQ(entry.Score, 30);
            continue;
        }
        const int grew = entry.Score - ChallengeFixture::Find(week, entry.Nick)->Score;
        const int lowest = entry.Role == kRoleRegular ? 120 : 50;
        EXPECT_GE(grew, ChallengeFixture::Find(tuesday, entry.Nick)->Score + 2 * lowest) << entry.Nick;
        EXPECT_LE(grew, 3 * 225) << entry.Nick;
    }
    EXPECT_EQ(challenge->CurrentFirst(), -1);
    EXPECT_EQ(challenge->WeekDayRankFirst(), "");
}

TEST_F(ChallengeWeekRank, ADayNeverLookedAtIsDrawnWithTheCatchUpAndThePlayerKeepsTheirPoints) {
    RefreshAt(Day(1, 7));
    const std::vector<ChallengeRankPlayer> week = Stored(V::WeekRank);
    challenge->SetCurrentFirst(15);
    challenge->SetCurrentNext(25);
    RefreshAt(Day(4, 7));
    const std::vector<ChallengeRankPlayer> friday = Stored(V::WeekRank);
    ExpectDrawnDays(week, friday, 3); // Tuesday, Wednesday, Thursday
    EXPECT_EQ(Mine(friday).Score, 25);
}

struct WeekUpdateCase {
    const char* name;
    int lastDay; // days from this week's Monday to the last day change
    LocalDateTime now;
    int drawnDays;  // added to the week the rivals had
    bool fromFresh; // the week was started over (from zeros)
    int mine;       // the player's week score after
    bool cleared;   // the week is left empty (the Monday restart)
};

TEST_F(ChallengeWeekRank, EachBranchOfTheUpdateAtADayChange) {
    const WeekUpdateCase cases[] = {
        {"Monday a week after Monday", -7, Day(0, 7), 6, true, 20, false},
        {"Monday after a longer gap", -9, Day(0, 7), 0, true, 0, false},
        {"Monday after last Thursday", -4, Day(0, 7), 3, false, 1000 + 20, false},
        {"Monday after Sunday", -1, Day(0, 7), 0, false, 1000, false},
        {"Monday, first check after round 1", -2, Day(0, 12), 0, true, 0, true},
        {"Sunday after a week away", -1, Day(6, 10), 6, true, 0, false},
        {"Sunday after Thursday", 3, Day(6, 10), 3, false, 1000 + 20, false},
        {"Tuesday after last Thursday", -4, Day(1, 7), 1, true, 0, false},
        {"Saturday after last Saturday", -2, Day(5, 7), 5, true, 0, false},
        {"Wednesday after Sunday", -1, Day(2, 7), 2, true, 20, false},
        {"Thursday after Monday, unseen", 0, Day(3, 7), 3, true, 20, false},
        {"Thursday after Tuesday", 1, Day(3, 7), 2, false, 1000 + 20, false},
    };
    for (const WeekUpdateCase& c : cases) {
        SCOPED_TRACE(c.name);
        At(c.now);
        challenge->CheckStatus();
        const std::vector<ChallengeRankPlayer> before = WeekWith(1000, 1000);
        Store(V::WeekRank, before);
        challenge->SetWeekRankReset(true);
        challenge->SetWeekDayRankFirst("");
        challenge->SetWeekDayRankNext("");
        LastDayWas(Day(c.lastDay, 0), 20, -1);
        challenge->CheckReset();
        const std::vector<ChallengeRankPlayer> after = Stored(V::WeekRank);
        if (c.cleared) {
            EXPECT_EQ(challenge->WeekRank(), "");
            EXPECT_TRUE(challenge->WeekRankReset());
            continue;
        }
        ExpectDrawnDays(c.fromFresh ? WeekWith(0, 0) : before, after, c.drawnDays);
        EXPECT_EQ(Mine(after).Score, c.mine);
        if (c.now.DayOfWeek() == 1) {
            EXPECT_FALSE(challenge->WeekRankReset()); // the restart waits for round 1
        }
    }
}

} // namespace
} // namespace Quenbrook
