#include "engine/render/Letterbox.h"

#include <algorithm>

namespace Quenbrook {

Letterbox Letterbox::Fit(int outputW, int outputH) {
    Letterbox box;
    box.outputW = std::max(outputW, 0);
    box.outputH = std::max(outputH, 0);
    box.scale = std::min(box.outputW / kCanvasWidth, box.outputH / kCanvasHeight);
    box.offsetX = (box.outputW - kCanvasWidth * box.scale) * 0.5f;
    box.offsetY = (box.outputH - kCanvasHeight * box.scale) * 0.5f;
    return box;
}

Vec2 Letterbox::CanvasToPixel(Vec2 canvas) const {
    return CanvasToPixelTransform().Apply(canvas);
}

Vec2 Letterbox::PixelToCanvas(Vec2 pixel) const {
    if (scale <= 0.0f) {
        return {0, 0};
    }
    return {(pixel.x - offsetX) / scale - kCanvasWidth * 0.5f,
            kCanvasHeight * 0.5f - (pixel.y - offsetY) / scale};
}

Affine Letterbox::CanvasToPixelTransform() const {
    return {
        scale, 0, 0, -scale, offsetX + kCanvasWidth * 0.5f * scale, offsetY + kCanvasHeight * 0.5f * scale};
}

Vec2 Letterbox::WindowToCanvas(Vec2 windowPoint, int windowW, int windowH) const {
    float sx = windowW > 0 ? static_cast<float>(outputW) / windowW : 1.0f;
    float sy = windowH > 0 ? static_cast<float>(outputH) / windowH : 1.0f;
    return PixelToCanvas({windowPoint.x * sx, windowPoint.y * sy});
}

Vec2 Letterbox::NormalizedToCanvas(Vec2 normalized) const {
    return PixelToCanvas({normalized.x * outputW, normalized.y * outputH});
}

} // namespace Quenbrook
