#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/ui/settings/SettingDialog.h"

namespace Quenbrook {

class Node;
class ThemeDialog;

// The pictures and colours the theme choices preview; the level scene fills it from its boards.
struct ThemeLooks {
    std::vector<std::string> Backs;
    std::vector<std::string> Frames;
    std::vector<std::string> Buttons;
    // The tints the pictures are drawn in, as on the boards; a missing entry draws untinted.
    std::vector<Color> BackColors;
    std::vector<Color> ButtonColors;
    std::vector<Color> TextColors;
    std::vector<Color> OutlineColors;
    // The first background's preview while the question board runs its variant look.
    std::string OrlamBack;
    std::string OrlamFrame;
};

namespace SettingsUi {

// "SettingDialog", held inactive under the canvas: "TextTitle", the switches "BtMusic" and
// "BtSound" (each with "MusicOn"/"MusicOff" or "SoundOn"/"SoundOff"), "BtRate", "BtFeedback",
// "BtBackHome", "BtContinue", "BtFacebook" ("TextFacebook", "ImgCoin"), "BtTheme", "BtQuitGame"
// and "BtClose".
SettingDialog& BuildSettingDialog(Node& canvas, SettingScene scene, SettingHooks hooks);

// "ThemeDialog": "TitleText", the scrolled lists "BackContent" (entries "BackThemeButton0"...,
// marks "BackChoose0"...) and "ButtonContent" ("ButtonThemeButton0"..., "ButtonChoose0"...),
// "FontText" with "FontThemeButton0"... ("FontChoose0"...), and "CloseButton".
ThemeDialog& BuildThemeDialog(Node& canvas, const ThemeLooks& looks);

} // namespace SettingsUi
} // namespace Quenbrook
