#pragma once

#include "engine/core/Math.h"

namespace Quenbrook {

class Node;

// One soft disc of light on a play scene's background.
struct BackdropGlow {
    float diameter;
    Color color;
    Vec2 position;
};

// A play scene's background: a flat canvas-sized "Background" with two discs of light,
// "GlowTop" and "GlowBottom", that keep it from looking empty. None of them takes taps.
void BuildSceneBackdrop(Node& canvas, Color base, const BackdropGlow& top, const BackdropGlow& bottom);

} // namespace Quenbrook
