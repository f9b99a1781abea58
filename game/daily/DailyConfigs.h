#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/foundation/content/ContentParse.h"

namespace Quenbrook {

class AssetStore;

// The "DialyRewardConfig" asset: {"DiamondArray": [7 amounts], "GiftDay": [2, 4, 7]}. Slots 4 and 7
// show what their gifts pay without a video.
struct DialyRewardConfig {
    std::array<int, 7> DiamondArray{};
    std::array<int, 3> GiftDay{2, 4, 7};
};

// One reward of the wheel: a fixed amount, or one drawn from [GoodsCount, GoodsMaxCount) (times ten
// with Is10Values) when GoodsMaxCount is not 0.
struct WheelGoods {
    int GoodsId = 0;
    int GoodsCount = 0;
    int GoodsMaxCount = 0;
    bool Is10Values = false;
};

// The "LuckyWheelConfig" asset: {"RewardsChance": [6 cumulative thresholds ending at 600],
// "LuckyWheelRewards": [6 WheelGoods]}.
struct LuckyWheelConfig {
    static constexpr int kSlots = 6;
    static constexpr int kRollRange = 600;
    static constexpr std::array<int, kSlots> kStartingChances{100, 300, 350, 400, 500, 600};
    std::array<int, kSlots> RewardsChance = kStartingChances;
    std::vector<WheelGoods> LuckyWheelRewards;
};

// Refused whole, one fault a rule broken: seven positive amounts, and three gift days within the
// week.
Parsed<DialyRewardConfig> ParseDialyRewardConfig(const nlohmann::json& json, const std::string& file);
// Refused whole: six rewards of time, hints or diamonds with positive amounts and a bound above the
// amount where there is one. A chance table that is not six rising thresholds ending at 600 is a
// fault too; the loader then keeps the starting table.
Parsed<LuckyWheelConfig> ParseLuckyWheelConfig(const nlohmann::json& json, const std::string& file);

namespace DailyConfigs {
// The check-in's calendar from the store, or nothing (with one log line) when it is missing or
// refused: the check-in is skipped then.
std::optional<DialyRewardConfig> LoadCheckIn(AssetStore& assets);
// The wheel from the store, or nothing (with one log line) when its rewards are missing or refused:
// the wheel's button is hidden then. A refused chance table alone falls back to the starting one.
std::optional<LuckyWheelConfig> LoadWheel(AssetStore& assets);
} // namespace DailyConfigs

} // namespace Quenbrook
