#pragma once

#include "engine/core/Math.h"

namespace Quenbrook::Palette {

// One flat palette for the whole game: deep evening blue behind, warm parchment panels, gold
// accents, and clear green and blue for the actions.
inline Color Background() {
    return Color::Rgb(0x1E3A5F);
}
inline Color BackgroundDeep() {
    return Color::Rgb(0x142842);
}
inline Color Panel() {
    return Color::Rgb(0xFFF6E3);
}
inline Color PanelEdge() {
    return Color::Rgb(0xE9D8B4);
}
inline Color Gold() {
    return Color::Rgb(0xF2B233);
}
inline Color Ink() {
    return Color::Rgb(0x2E2A35);
}
inline Color InkSoft() {
    return Color::Rgb(0x6B6375);
}
inline Color Action() {
    return Color::Rgb(0x3DAA5C);
}
inline Color Secondary() {
    return Color::Rgb(0x3F7FD9);
}
inline Color Danger() {
    return Color::Rgb(0xE0564B);
}
inline Color Light() {
    return Color::Rgb(0xFFFFFF);
}
inline Color Backdrop() {
    return Color::Rgb(0x0B1420, 0.72f);
}

} // namespace Quenbrook::Palette
