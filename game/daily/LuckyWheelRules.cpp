#include "game/daily/LuckyWheelRules.h"

#include <cmath>

#include "engine/core/Random.h"

namespace Quenbrook::LuckyWheelRules {

WheelState StateOf(int spinsUsed) {
    if (spinsUsed <= 0) {
        return WheelState::Free;
    }
    return spinsUsed < kSpinsPerDay ? WheelState::Video : WheelState::Over;
}

int EntryFor(const std::array<int, LuckyWheelConfig::kSlots>& chances, int r) {
    for (int i = 0; i < LuckyWheelConfig::kSlots; ++i) {
        if (chances[static_cast<size_t>(i)] >= r) {
            return i;
        }
    }
    return LuckyWheelConfig::kSlots - 1;
}

int AmountOf(const WheelGoods& goods, Random& random) {
    if (goods.GoodsMaxCount == 0) {
        return goods.GoodsCount;
    }
    const int drawn = random.Range(goods.GoodsCount, goods.GoodsMaxCount);
    return goods.Is10Values ? drawn * 10 : drawn;
}

Draw DrawSlots(const LuckyWheelConfig& config, Random& random) {
    Draw draw;
    draw.ChooseIndex = random.Range(0, LuckyWheelConfig::kSlots);
    const int winner = EntryFor(config.RewardsChance, random.Range(0, LuckyWheelConfig::kRollRange));
    std::vector<int> pool;
    for (int i = 0; i < LuckyWheelConfig::kSlots; ++i) {
        if (i != winner) {
            pool.push_back(i);
        }
    }
    std::vector<int> entries;
    for (int slot = 0; slot < LuckyWheelConfig::kSlots; ++slot) {
        if (slot == draw.ChooseIndex) {
            entries.push_back(winner);
            continue;
        }
        const int pick = random.Range(0, static_cast<int>(pool.size()));
        entries.push_back(pool[static_cast<size_t>(pick)]);
        pool.erase(pool.begin() + pick);
    }
    for (int entry : entries) {
        const WheelGoods& goods = config.LuckyWheelRewards[static_cast<size_t>(entry)];
        draw.Slots.push_back({goods.GoodsId, AmountOf(goods, random), 0});
    }
    return draw;
}

float TurnBy(int chooseIndex, int k) {
    return kSlotAngle * static_cast<float>(chooseIndex) - 360.0f * static_cast<float>(k) - 360.0f;
}

float FinalAngle(int chooseIndex, int k) {
    const float angle = std::fmod(kStartAngle + TurnBy(chooseIndex, k), 360.0f);
    return angle < 0.0f ? angle + 360.0f : angle;
}

} // namespace Quenbrook::LuckyWheelRules
