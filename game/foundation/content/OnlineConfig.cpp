#include "game/foundation/content/OnlineConfig.h"

#include <algorithm>
#include <set>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/assets/JsonFields.h"
#include "game/foundation/content/PropType.h"

namespace Quenbrook {

namespace {

using Json = nlohmann::json;

constexpr int kPayable[] = {static_cast<int>(PropType::Time), static_cast<int>(PropType::Hint),
                            static_cast<int>(PropType::Diamond)};
constexpr size_t kFewestShippedTiers = 6;
// A first session of a few questions reaches the first tier; the last is within the hour.
constexpr int kFirstTierAtMost = 3 * 60;
constexpr int kLastTierAtMost = 60 * 60;
constexpr size_t kMostGoodsPerTier = 3;

std::string TierLabel(const std::string& file, size_t index) {
    return fmt::format("{}: tier {}", file, index);
}

bool ReadGoods(const Json& entry, const std::string& label, GoodsInfo& goods,
               std::vector<std::string>& faults) {
    JsonFields reader(entry, label, JsonFields::Missing::Fault);
    if (reader.IsObject()) {
        reader.Int("GoodsId", goods.GoodsId);
        reader.Int("GoodsNum", goods.GoodsNum);
        // The extra amount rides along with the record; an entry may leave it out.
        if (entry.contains("GoodsExtraNum")) {
            reader.Int("GoodsExtraNum", goods.GoodsExtraNum);
        }
    }
    if (reader.Faults().empty()) {
        if (!OnlineRules::IsPayableGoods(goods.GoodsId)) {
            reader.Fault(
                fmt::format("goods {} is not one a tier can pay (1001, 1002 or 2001)", goods.GoodsId));
        } else if (goods.GoodsNum <= 0) {
            reader.Fault(
                fmt::format("goods {} pays {}, not a positive amount", goods.GoodsId, goods.GoodsNum));
        }
    }
    faults.insert(faults.end(), reader.Faults().begin(), reader.Faults().end());
    return reader.Faults().empty();
}

bool ReadTier(const Json& entry, const std::string& label, OnlineInfo& tier,
              std::vector<std::string>& faults) {
    JsonFields reader(entry, label, JsonFields::Missing::Fault);
    bool whole = false;
    if (reader.IsObject()) {
        reader.Int("OnlineTime", tier.OnlineTime);
        if (const Json* goods = reader.Field("RewardGoods"); goods && !goods->is_array()) {
            reader.WrongType("RewardGoods", "a list", *goods);
        } else if (goods) {
            whole = true;
            for (size_t j = 0; j < goods->size(); ++j) {
                GoodsInfo info;
                if (ReadGoods((*goods)[j], fmt::format("{}: goods {}", label, j), info, faults)) {
                    tier.RewardGoods.push_back(info);
                } else {
                    whole = false;
                }
            }
        }
    }
    faults.insert(faults.end(), reader.Faults().begin(), reader.Faults().end());
    return whole && reader.Faults().empty();
}

int TotalPaid(const OnlineInfo& tier) {
    int total = 0;
    for (const GoodsInfo& goods : tier.RewardGoods) {
        total += goods.GoodsNum;
    }
    return total;
}

} // namespace

bool OnlineRules::IsPayableGoods(int goodsId) {
    return std::find(std::begin(kPayable), std::end(kPayable), goodsId) != std::end(kPayable);
}

Parsed<OnlineConfig> ParseOnlineConfig(const nlohmann::json& json, const std::string& file) {
    Parsed<OnlineConfig> parsed;
    auto list = json.is_object() ? json.find("OnlineRewards") : json.end();
    if (!json.is_object() || list == json.end() || !list->is_array()) {
        parsed.Faults.push_back(fmt::format("{}: \"OnlineRewards\" is missing or not a list", file));
        return parsed;
    }
    if (list->empty()) {
        parsed.Faults.push_back(fmt::format("{}: \"OnlineRewards\" holds no tier", file));
        return parsed;
    }
    std::vector<OnlineInfo> tiers;
    for (size_t i = 0; i < list->size(); ++i) {
        OnlineInfo tier;
        const std::string label = TierLabel(file, i);
        if (!ReadTier((*list)[i], label, tier, parsed.Faults)) {
            continue;
        }
        if (tier.OnlineTime <= 0) {
            parsed.Faults.push_back(
                fmt::format("{}: OnlineTime {} is not above zero", label, tier.OnlineTime));
        } else if (!tiers.empty() && tier.OnlineTime <= tiers.back().OnlineTime) {
            parsed.Faults.push_back(fmt::format("{}: OnlineTime {} does not rise above the tier before ({})",
                                                label, tier.OnlineTime, tiers.back().OnlineTime));
        }
        tiers.push_back(std::move(tier));
    }
    if (parsed.Faults.empty()) {
        parsed.Value.OnlineRewards = std::move(tiers);
    }
    return parsed;
}

void CheckShippedOnlineTiers(const OnlineConfig& config, const std::string& file,
                             std::vector<std::string>& faults) {
    const std::vector<OnlineInfo>& tiers = config.OnlineRewards;
    if (tiers.size() < kFewestShippedTiers) {
        faults.push_back(
            fmt::format("{}: {} tiers; the game ships at least {}", file, tiers.size(), kFewestShippedTiers));
    }
    if (!tiers.empty() && tiers.front().OnlineTime > kFirstTierAtMost) {
        faults.push_back(fmt::format("{}: the first tier takes {} s, more than {} s", file,
                                     tiers.front().OnlineTime, kFirstTierAtMost));
    }
    if (!tiers.empty() && tiers.back().OnlineTime > kLastTierAtMost) {
        faults.push_back(fmt::format("{}: the last tier takes {} s, more than {} s", file,
                                     tiers.back().OnlineTime, kLastTierAtMost));
    }
    std::set<int> paidIds;
    for (size_t i = 0; i < tiers.size(); ++i) {
        const OnlineInfo& tier = tiers[i];
        const std::string label = TierLabel(file, i);
        // The tip shows whole minutes; a threshold between them would read wrong.
        if (tier.OnlineTime % 60 != 0) {
            faults.push_back(
                fmt::format("{}: OnlineTime {} is not a whole number of minutes", label, tier.OnlineTime));
        }
        if (tier.RewardGoods.empty() || tier.RewardGoods.size() > kMostGoodsPerTier) {
            faults.push_back(fmt::format("{}: pays {} goods, not 1 to {}", label, tier.RewardGoods.size(),
                                         kMostGoodsPerTier));
        }
        std::set<int> ids;
        for (const GoodsInfo& goods : tier.RewardGoods) {
            if (!ids.insert(goods.GoodsId).second) {
                faults.push_back(fmt::format("{}: pays goods {} twice", label, goods.GoodsId));
            }
            paidIds.insert(goods.GoodsId);
        }
        if (i > 0 && TotalPaid(tier) <= TotalPaid(tiers[i - 1])) {
            faults.push_back(fmt::format("{}: pays {} in all, no more than the tier before ({})", label,
                                         TotalPaid(tier), TotalPaid(tiers[i - 1])));
        }
    }
    for (int id : kPayable) {
        if (!paidIds.contains(id)) {
            faults.push_back(fmt::format("{}: no tier pays goods {}", file, id));
        }
    }
}

} // namespace Quenbrook
