#pragma once

#include "engine/core/Math.h"

namespace Quenbrook {

// The reference canvas (720 x 1280, origin at the centre, y up) fitted into an output of any
// size: one uniform scale, centred, with bars on the sides that do not match. Pixels have their
// origin at the top left with y down.
struct Letterbox {
    static constexpr float kCanvasWidth = 720.0f;
    static constexpr float kCanvasHeight = 1280.0f;

    float scale = 1.0f;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    int outputW = static_cast<int>(kCanvasWidth);
    int outputH = static_cast<int>(kCanvasHeight);

    static Letterbox Fit(int outputW, int outputH);

    Vec2 CanvasToPixel(Vec2 canvas) const;
    Vec2 PixelToCanvas(Vec2 pixel) const;
    // The same mapping as an affine, to be composed with a node's world transform.
    Affine CanvasToPixelTransform() const;

    // Window events come in window coordinates, which on a HiDPI display are fewer than the
    // drawable's pixels; scale them up to output pixels before mapping.
    Vec2 WindowToCanvas(Vec2 windowPoint, int windowW, int windowH) const;
    // Touch events come normalised to 0..1 across the window.
    Vec2 NormalizedToCanvas(Vec2 normalized) const;

    // The canvas area in output pixels: left, top, width, height.
    float CanvasPixelLeft() const { return offsetX; }
    float CanvasPixelTop() const { return offsetY; }
    float CanvasPixelWidth() const { return kCanvasWidth * scale; }
    float CanvasPixelHeight() const { return kCanvasHeight * scale; }
};

} // namespace Quenbrook
