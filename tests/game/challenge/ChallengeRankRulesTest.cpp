#include <gtest/gtest.h>

#include "game/challenge/rank/RankLineText.h"
#include "game/challenge/rank/RewardRing.h"

namespace Quenbrook {
namespace {

TEST(ChallengeRankRulesTest, TabLabelsFollowTheWeekdayAndTheSchedule) {
    struct Case {
        int weekday;
        ChallengeStatus status;
        const char* today;
        const char* week;
    };
    const Case cases[] = {
        {1, ChallengeStatus::FIRST_WILL, "TODAY", "LAST WEEK"},
        {1, ChallengeStatus::FIRST_ING, "TODAY", "LAST WEEK"},
        {1, ChallengeStatus::FIRST_DONE, "TODAY-ROUND1", "THIS WEEK"},
        {3, ChallengeStatus::NEXT_ING, "TODAY-ROUND1", "THIS WEEK"},
        {3, ChallengeStatus::NEXT_DONE, "TODAY-ROUND2", "THIS WEEK"},
        {3, ChallengeStatus::FIRST_WILL, "TODAY", "THIS WEEK"},
        {7, ChallengeStatus::WEEK_DAY, "TODAY", "THIS WEEK"},
    };
    for (const Case& c : cases) {
        const RankLineText::TabLabels labels = RankLineText::Labels(c.weekday, c.status);
        EXPECT_EQ(labels.Today, c.today) << c.weekday << " " << static_cast<int>(c.status);
        EXPECT_EQ(labels.Week, c.week) << c.weekday << " " << static_cast<int>(c.status);
    }
    EXPECT_EQ(RankLineText::TabLabel("LAST WEEK", true), "<color=#FFFFFF>LAST WEEK</color>");
    EXPECT_EQ(RankLineText::TabLabel("TODAY", false), "<color=#C6BAFF>TODAY</color>");
}

TEST(ChallengeRankRulesTest, PlacesBeyondTheTenLinesReadAsAtLeast) {
    EXPECT_EQ(RankLineText::Place(1), "1");
    EXPECT_EQ(RankLineText::Place(10), "10");
    EXPECT_EQ(RankLineText::Place(8000), "8000+");
    EXPECT_EQ(RankLineText::WeekdayName(0), "Sunday");
    EXPECT_EQ(RankLineText::WeekdayName(3), "Wednesday");
}

TEST(ChallengeRankRulesTest, TheRingKeepsEachPrizesNeighboursAfterMovesBothWays) {
    RewardRing ring;
    auto slots = [&ring] {
        std::vector<int> shown;
        for (int slot = 0; slot < RewardRing::kSlots; ++slot) {
            shown.push_back(ring.PrizeAt(slot));
        }
        return shown;
    };
    EXPECT_EQ(slots(), (std::vector<int>{2, 0, 1, 2, 0}));
    EXPECT_FALSE(RewardRing::MovesLeft(1));
    ring.Tap(1); // p0 comes to the middle
    EXPECT_EQ(ring.Selected(), 0);
    EXPECT_EQ(slots(), (std::vector<int>{1, 2, 0, 1, 2}));
    EXPECT_TRUE(RewardRing::MovesLeft(3));
    ring.Tap(3); // back to p1
    ring.Tap(3); // on to p2
    EXPECT_EQ(ring.Selected(), 2);
    EXPECT_EQ(slots(), (std::vector<int>{0, 1, 2, 0, 1}));
}

} // namespace
} // namespace Quenbrook
