#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/foundation/content/ContentParse.h"
#include "game/foundation/goods/GoodsInfo.h"

namespace Quenbrook {

// One tier of the rewards for time played today: the seconds it takes and what it pays.
struct OnlineInfo {
    int OnlineTime = 0;
    std::vector<GoodsInfo> RewardGoods;
};

// The "OnlineConfig" asset: {"OnlineRewards": [{"OnlineTime": 120, "RewardGoods": [{"GoodsId": 2001,
// "GoodsNum": 10, "GoodsExtraNum": 0}]}, ...]}.
struct OnlineConfig {
    std::vector<OnlineInfo> OnlineRewards;
};

namespace OnlineRules {
// The goods a tier may pay: extra time, hints and diamonds.
bool IsPayableGoods(int goodsId);
} // namespace OnlineRules

// What the game needs to count towards the tiers: at least one tier, thresholds above zero and
// strictly rising (counting stops at each one in turn), every goods one a tier may pay, in a
// positive amount. A file that breaks any of them is refused whole, one fault a rule broken.
Parsed<OnlineConfig> ParseOnlineConfig(const nlohmann::json& json, const std::string& file);

// The shipped tiers' own rules on top: at least six, in whole minutes, the first within the first
// session's reach and the last within the hour, 1 to 3 distinct goods a tier and more as the
// tiers rise, every payable goods paid by some tier. Adds one line to faults for each rule broken.
void CheckShippedOnlineTiers(const OnlineConfig& config, const std::string& file,
                             std::vector<std::string>& faults);

} // namespace Quenbrook
