#include "game/profile/PlayerIconConfig.h"

#include <set>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"

namespace Quenbrook {

std::optional<PlayerIconInfo> PlayerIconConfig::ForAvatar(int avatar) const {
    for (const PlayerIconInfo& info : PlayerIcons) {
        if (info.Id == avatar - 1) {
            return info;
        }
    }
    return std::nullopt;
}

namespace PlayerIconConfigs {

namespace {
std::optional<int> IntField(const nlohmann::json& entry, const char* name) {
    auto it = entry.find(name);
    if (it == entry.end() || !it->is_number_integer()) {
        return std::nullopt;
    }
    return it->get<int>();
}
} // namespace

Parsed Parse(const nlohmann::json& json) {
    if (!json.is_object() || !json.contains("PlayerIcons") || !json["PlayerIcons"].is_array()) {
        return {std::nullopt, "no list PlayerIcons"};
    }
    PlayerIconConfig config;
    std::set<int> seen;
    for (const nlohmann::json& entry : json["PlayerIcons"]) {
        if (!entry.is_object()) {
            return {std::nullopt, "an entry is not an object"};
        }
        auto id = IntField(entry, "Id");
        auto chapter = IntField(entry, "Chapter");
        auto diamond = IntField(entry, "Diamond");
        if (!id || !chapter || !diamond) {
            return {std::nullopt, "an entry lacks Id, Chapter or Diamond"};
        }
        const std::string which = "Id " + std::to_string(*id);
        if (*id < kFirstLockedAvatar - 1 || *id > kAvatars - 1) {
            return {std::nullopt, which + " is outside 2..11"};
        }
        if (!seen.insert(*id).second) {
            return {std::nullopt, which + " is there twice"};
        }
        if (*chapter < 0 || *diamond < 0) {
            return {std::nullopt, which + " has a negative chapter or price"};
        }
        config.PlayerIcons.push_back({*id, *chapter, *diamond});
    }
    for (int id = kFirstLockedAvatar - 1; id <= kAvatars - 1; ++id) {
        if (!seen.contains(id)) {
            return {std::nullopt, "Id " + std::to_string(id) + " is missing"};
        }
    }
    return {std::move(config), ""};
}

PlayerIconConfig Load(AssetStore& assets) {
    const nlohmann::json* json = assets.LoadConfig(kAssetName);
    if (!json) {
        Log::Write("[AchievementManager log] " + std::string(kAssetName) +
                   " is missing: avatars 3 to 12 stay locked");
        return {};
    }
    Parsed parsed = Parse(*json);
    if (!parsed.Config) {
        Log::Write("[AchievementManager log] " + std::string(kAssetName) + " is refused (" + parsed.Fault +
                   "): avatars 3 to 12 stay locked");
        return {};
    }
    return std::move(*parsed.Config);
}

} // namespace PlayerIconConfigs
} // namespace Quenbrook
