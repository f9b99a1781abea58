#pragma once

#include <string>
#include <vector>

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

    static GameSettings Load(AssetStore& assets);
};

} // namespace Quenbrook
