#include "game/daily/DailyConfigs.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetStore.h"
#include "engine/assets/JsonFields.h"
#include "engine/core/Log.h"
#include "game/foundation/content/PropType.h"

namespace Quenbrook {

namespace {

using Json = nlohmann::json;

constexpr const char* kCheckInAsset = "DialyRewardConfig";
constexpr const char* kWheelAsset = "LuckyWheelConfig";

template <size_t N>
bool ReadInts(const Json& json, const char* field, const std::string& file, std::array<int, N>& out,
              std::vector<std::string>& faults) {
    auto it = json.find(field);
    if (it == json.end() || !it->is_array() || it->size() != N) {
        faults.push_back(fmt::format("{}: \"{}\" is not a list of {} whole numbers", file, field, N));
        return false;
    }
    for (size_t i = 0; i < N; ++i) {
        if (!(*it)[i].is_number_integer()) {
            faults.push_back(fmt::format("{}: \"{}\" entry {} is not a whole number", file, field, i));
            return false;
        }
        out[i] = (*it)[i].get<int>();
    }
    return true;
}

bool IsWheelGoods(int id) {
    return id == static_cast<int>(PropType::Time) || id == static_cast<int>(PropType::Hint) ||
           id == static_cast<int>(PropType::Diamond);
}

} // namespace

Parsed<DialyRewardConfig> ParseDialyRewardConfig(const Json& json, const std::string& file) {
    Parsed<DialyRewardConfig> parsed;
    if (!json.is_object()) {
        parsed.Faults.push_back(file + ": is not an object");
        return parsed;
    }
    DialyRewardConfig& config = parsed.Value;
    if (ReadInts(json, "DiamondArray", file, config.DiamondArray, parsed.Faults)) {
        for (size_t i = 0; i < config.DiamondArray.size(); ++i) {
            if (config.DiamondArray[i] <= 0) {
                parsed.Faults.push_back(
                    fmt::format("{}: \"DiamondArray\" day {} pays {}, not a positive amount", file, i + 1,
                                config.DiamondArray[i]));
            }
        }
    }
    if (ReadInts(json, "GiftDay", file, config.GiftDay, parsed.Faults)) {
        for (int day : config.GiftDay) {
            if (day < 1 || day > 7) {
                parsed.Faults.push_back(
                    fmt::format("{}: \"GiftDay\" {} is not a day of the week", file, day));
            }
        }
    }
    return parsed;
}

Parsed<LuckyWheelConfig> ParseLuckyWheelConfig(const Json& json, const std::string& file) {
    Parsed<LuckyWheelConfig> parsed;
    if (!json.is_object()) {
        parsed.Faults.push_back(file + ": is not an object");
        return parsed;
    }
    LuckyWheelConfig& config = parsed.Value;
    if (json.contains("RewardsChance")) {
        std::array<int, LuckyWheelConfig::kSlots> chances{};
        if (ReadInts(json, "RewardsChance", file, chances, parsed.Faults)) {
            bool rising = chances[0] >= 0;
            for (size_t i = 1; i < chances.size(); ++i) {
                rising = rising && chances[i] > chances[i - 1];
            }
            if (!rising || chances.back() != LuckyWheelConfig::kRollRange) {
                parsed.Faults.push_back(
                    fmt::format("{}: \"RewardsChance\" is not six rising thresholds ending at {}", file,
                                LuckyWheelConfig::kRollRange));
            } else {
                config.RewardsChance = chances;
            }
        }
    }
    auto rewards = json.find("LuckyWheelRewards");
    if (rewards == json.end() || !rewards->is_array() || rewards->size() != LuckyWheelConfig::kSlots) {
        parsed.Faults.push_back(fmt::format("{}: \"LuckyWheelRewards\" is not a list of {} rewards", file,
                                            LuckyWheelConfig::kSlots));
        return parsed;
    }
    for (size_t i = 0; i < rewards->size(); ++i) {
        const std::string label = fmt::format("{}: reward {}", file, i);
        WheelGoods goods;
        JsonFields reader((*rewards)[i], label, JsonFields::Missing::Fault);
        if (reader.IsObject()) {
            reader.Int("GoodsId", goods.GoodsId);
            reader.Int("GoodsCount", goods.GoodsCount);
            reader.Int("GoodsMaxCount", goods.GoodsMaxCount);
            reader.Bool("Is10Values", goods.Is10Values);
        }
        for (const std::string& fault : reader.Faults()) {
            parsed.Faults.push_back(fault);
        }
        if (!reader.Faults().empty()) {
            continue;
        }
        if (!IsWheelGoods(goods.GoodsId)) {
            parsed.Faults.push_back(
                fmt::format("{}: goods {} is not extra time (1001), a hint (1002) or diamonds (2001)", label,
                            goods.GoodsId));
        }
        if (goods.GoodsCount <= 0) {
            parsed.Faults.push_back(
                fmt::format("{}: \"GoodsCount\" {} is not positive", label, goods.GoodsCount));
        }
        if (goods.GoodsMaxCount != 0 && goods.GoodsMaxCount <= goods.GoodsCount) {
            parsed.Faults.push_back(fmt::format("{}: \"GoodsMaxCount\" {} is not above \"GoodsCount\" {}",
                                                label, goods.GoodsMaxCount, goods.GoodsCount));
        }
        config.LuckyWheelRewards.push_back(goods);
    }
    return parsed;
}

namespace DailyConfigs {

std::optional<DialyRewardConfig> LoadCheckIn(AssetStore& assets) {
    const Json* json = assets.LoadConfig(kCheckInAsset);
    if (!json) {
        Log::Write("[DialyReward] DialyRewardConfig is missing; the daily check-in is skipped");
        return std::nullopt;
    }
    Parsed<DialyRewardConfig> parsed = ParseDialyRewardConfig(*json, kCheckInAsset);
    if (!parsed.Ok()) {
        Log::Format("[DialyReward] {}; the daily check-in is skipped", parsed.Faults.front());
        return std::nullopt;
    }
    return parsed.Value;
}

std::optional<LuckyWheelConfig> LoadWheel(AssetStore& assets) {
    const Json* json = assets.LoadConfig(kWheelAsset);
    if (!json) {
        Log::Write("[LuckyWheel] LuckyWheelConfig is missing; the wheel is hidden");
        return std::nullopt;
    }
    Parsed<LuckyWheelConfig> parsed = ParseLuckyWheelConfig(*json, kWheelAsset);
    // A refused chance table alone leaves the starting one in place; refused rewards leave holes.
    bool onlyChances = parsed.Value.LuckyWheelRewards.size() == LuckyWheelConfig::kSlots;
    for (const std::string& fault : parsed.Faults) {
        onlyChances = onlyChances && fault.find("\"RewardsChance\"") != std::string::npos;
    }
    if (!parsed.Ok()) {
        Log::Format("[LuckyWheel] {}; {}", parsed.Faults.front(),
                    onlyChances ? "using the starting chances" : "the wheel is hidden");
    }
    if (!onlyChances) {
        return std::nullopt;
    }
    return parsed.Value;
}

} // namespace DailyConfigs
} // namespace Quenbrook
