#pragma once

#include "engine/core/Math.h"

namespace Quenbrook::SocialLook {

// The network's own look, not the game's: its blue bar over a white sheet, on top of the game.
inline Color Brand() {
    return Color::Rgb(0x1877F2);
}
inline Color Sheet() {
    return Color::Rgb(0xFFFFFF);
}
inline Color Row() {
    return Color::Rgb(0xF0F2F5);
}
inline Color Ink() {
    return Color::Rgb(0x1C1E21);
}
inline Color InkSoft() {
    return Color::Rgb(0x65676B);
}
inline Color Dim() {
    return Color::Rgb(0x0B1420, 0.72f);
}
constexpr int kOverlayOrder = 1000;

} // namespace Quenbrook::SocialLook
