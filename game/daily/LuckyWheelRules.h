#pragma once

#include <array>
#include <vector>

#include "game/daily/DailyConfigs.h"
#include "game/foundation/goods/GoodsInfo.h"
#include "game/ui/seams/HomeSeams.h"

namespace Quenbrook {

class Random;

// The wheel's rules, apart from any screen: the day's state, the weighted roll, the slots and the
// angle the wheel stops at.
namespace LuckyWheelRules {

inline constexpr int kSpinsPerDay = 3;
inline constexpr float kStartAngle = 30.0f;
inline constexpr float kSlotAngle = 60.0f;

// From the spins used today.
WheelState StateOf(int spinsUsed);

// The reward entry a roll r in [0, 600) wins: the first whose threshold is at least r.
int EntryFor(const std::array<int, LuckyWheelConfig::kSlots>& chances, int r);

// One slot's amount: fixed, or drawn from its bounds (times ten when asked).
int AmountOf(const WheelGoods& goods, Random& random);

struct Draw {
    std::vector<GoodsInfo> Slots;
    int ChooseIndex = 0;
};
// The winning slot, then the winning entry, then the other entries one slot after another, then
// each slot's amount: every entry shows once and the winner sits on ChooseIndex.
Draw DrawSlots(const LuckyWheelConfig& config, Random& random);

// The turn that brings slot chooseIndex under the pointer from the starting angle after k + 1 full
// turns backwards, and the angle it ends at (in [0, 360)).
float TurnBy(int chooseIndex, int k);
float FinalAngle(int chooseIndex, int k);

} // namespace LuckyWheelRules
} // namespace Quenbrook
