#include <array>
#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "game/daily/LuckyWheelRules.h"

namespace Quenbrook {
namespace {

LuckyWheelConfig ShippedWheel() {
    LuckyWheelConfig config;
    config.LuckyWheelRewards = {{2001, 2, 6, true},  {1002, 1, 0, false}, {2001, 200, 0, false},
                                {1001, 2, 0, false}, {2001, 6, 11, true}, {1002, 2, 0, false}};
    return config;
}

// Which of the shipped entries a slot shows: the ids and bounds tell the six apart.
int EntryOf(const GoodsInfo& goods) {
    if (goods.GoodsId == 2001) {
        return goods.GoodsNum == 200 ? 2 : goods.GoodsNum >= 60 ? 4 : 0;
    }
    if (goods.GoodsId == 1001) {
        return 3;
    }
    return goods.GoodsNum == 1 ? 1 : 5;
}

TEST(LuckyWheelRules, TheRollWinsTheFirstEntryWhoseThresholdReachesIt) {
    const auto& chances = LuckyWheelConfig::kStartingChances;
    const std::pair<int, int> cases[] = {{0, 0}, {100, 0}, {101, 1}, {300, 1}, {301, 2}, {500, 4}, {599, 5}};
    for (auto [r, entry] : cases) {
        SCOPED_TRACE(r);
        EXPECT_EQ(LuckyWheelRules::EntryFor(chances, r), entry);
    }
}

TEST(LuckyWheelRules, SeededDrawsFollowTheChancesAndFillSixDistinctSlots) {
    const LuckyWheelConfig config = ShippedWheel();
    Random random(11);
    constexpr int kDraws = 60000;
    std::array<int, 6> wins{};
    for (int i = 0; i < kDraws; ++i) {
        LuckyWheelRules::Draw draw = LuckyWheelRules::DrawSlots(config, random);
        ASSERT_EQ(draw.Slots.size(), 6u);
        ASSERT_GE(draw.ChooseIndex, 0);
        ASSERT_LT(draw.ChooseIndex, 6);
        // Every entry once: the ids and bounds tell the six apart.
        std::set<int> kinds;
        for (const GoodsInfo& goods : draw.Slots) {
            kinds.insert(EntryOf(goods));
        }
        ASSERT_EQ(kinds.size(), 6u);
        const int kind = EntryOf(draw.Slots[static_cast<size_t>(draw.ChooseIndex)]);
        ++wins[static_cast<size_t>(kind)];
    }
    const std::array<int, 6> chances{101, 200, 50, 50, 100, 99};
    for (size_t i = 0; i < wins.size(); ++i) {
        SCOPED_TRACE(i);
        const double expected = static_cast<double>(chances[i]) / 600.0;
        EXPECT_NEAR(static_cast<double>(wins[i]) / kDraws, expected, 0.01);
    }
}

TEST(LuckyWheelRules, AmountsAreFixedOrDrawnWithinTheirBoundsInTens) {
    Random random(3);
    EXPECT_EQ(LuckyWheelRules::AmountOf({1002, 2, 0, false}, random), 2);
    std::set<int> seen;
    for (int i = 0; i < 500; ++i) {
        const int amount = LuckyWheelRules::AmountOf({2001, 2, 6, true}, random);
        ASSERT_EQ(amount % 10, 0);
        seen.insert(amount);
    }
    EXPECT_EQ(seen, (std::set<int>{20, 30, 40, 50}));
    for (int i = 0; i < 200; ++i) {
        const int amount = LuckyWheelRules::AmountOf({1002, 3, 5, false}, random);
        ASSERT_TRUE(amount == 3 || amount == 4);
    }
}

TEST(LuckyWheelRules, TheWheelStopsWithTheWinningSlotUnderThePointer) {
    for (int chooseIndex = 0; chooseIndex < 6; ++chooseIndex) {
        for (int k = 15; k <= 18; ++k) {
            SCOPED_TRACE(testing::Message() << chooseIndex << " " << k);
            EXPECT_NEAR(LuckyWheelRules::FinalAngle(chooseIndex, k),
                        std::fmod(30.0f + 60.0f * chooseIndex, 360.0f), 1e-3f);
            // k + 1 whole turns backwards at least, and never a whole turn more.
            const float turn = LuckyWheelRules::TurnBy(chooseIndex, k);
            EXPECT_LE(turn, -360.0f * (k + 1) + 300.0f);
            EXPECT_GE(turn, -360.0f * (k + 1));
        }
    }
}

TEST(LuckyWheelRules, SpinsUsedGiveTheDaysState) {
    const std::pair<int, WheelState> cases[] = {{0, WheelState::Free},  {1, WheelState::Video},
                                                {2, WheelState::Video}, {3, WheelState::Over},
                                                {7, WheelState::Over},  {-2, WheelState::Free}};
    for (auto [used, state] : cases) {
        SCOPED_TRACE(used);
        EXPECT_EQ(LuckyWheelRules::StateOf(used), state);
    }
}

} // namespace
} // namespace Quenbrook
