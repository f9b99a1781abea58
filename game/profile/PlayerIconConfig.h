#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Quenbrook {

class AssetStore;

// What opens one avatar beyond the first two: a chapter reached, a price in diamonds, or both.
struct PlayerIconInfo {
    int Id = 0;
    int Chapter = 0;
    int Diamond = 0;
};

struct PlayerIconConfig {
    std::vector<PlayerIconInfo> PlayerIcons;

    // The record of avatar n (n >= 3) has Id n - 1.
    std::optional<PlayerIconInfo> ForAvatar(int avatar) const;
};

namespace PlayerIconConfigs {

inline constexpr const char* kAssetName = "Assets/PlayerIconConfig";
inline constexpr int kAvatars = 12;
inline constexpr int kFirstLockedAvatar = 3;

// The config, or the first broken rule: every id 2..11 once, chapters and prices never negative.
struct Parsed {
    std::optional<PlayerIconConfig> Config;
    std::string Fault;
};
Parsed Parse(const nlohmann::json& json);

// The shipped config; missing or broken gives an empty one (every locked avatar stays locked)
// with one log line.
PlayerIconConfig Load(AssetStore& assets);

} // namespace PlayerIconConfigs
} // namespace Quenbrook
