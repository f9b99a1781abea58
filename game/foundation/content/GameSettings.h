#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"

namespace Quenbrook {

class AssetStore;

// Values placed in the scenes by the content: durations, prices, build flags, picture and colour
// lists. Read from the "GameSettings" configuration asset; a missing or damaged asset leaves the
// defaults below in place.
struct GameSettings {
    float Deadline = 20.0f;
    int PropHintCost = 30;
    int PropTimeCost = 20;
    int PropDeleteCost = 20;
    // The build variant whose result dialogs show interstitials and offer a video button.
    bool IsTarn = false;
    // Level content and pictures come from the app itself, not from level packs and downloads.
    bool ResIsNative = true;
    std::string ResNativeVer = "1";
    // The content server's base address, its path ending in "/prod"; empty: no server.
    std::string ResBaseUrl;
    // Seconds a web request may take in all before it fails.
    float NetTimeout = 15.0f;
    // Where the all-levels-cleared dialog sends the player for more games; empty offers nothing.
    std::string GameUrl;
    std::vector<std::string> ShareBgArray;
    // The avatar pictures ("Avator": avatar).
    std::vector<std::string> AvatorSpriteArray;
    std::vector<std::string> AchievementSpriteArray;
    std::vector<std::string> AchievementGraySpriteArray;
    std::vector<std::string> ItemSpriteArray;
    std::vector<std::string> NativeImages;
    std::vector<Color> ThemeFontTextColor{Color::White()};
    std::vector<Color> ThemeFontOutLineColor{Color::Black()};

    // The ranges the scenes can work with: a question needs time to be answered, and a price is
    // charged as its negative, so it stays far from the ends of an int.
    static constexpr float kLongestDeadline = 3600.0f;
    static constexpr int kHighestPropCost = 100000;

    // The asset from the store; each field that is refused keeps its built-in value, with one log
    // line naming it.
    static GameSettings Load(AssetStore& assets);
    // The same from its JSON: a field of the wrong type or out of its range keeps the built-in
    // value and adds one line to `faults` ("config/GameSettings.json: field ...").
    static GameSettings Parse(const nlohmann::json& json, std::vector<std::string>& faults);
};

} // namespace Quenbrook
