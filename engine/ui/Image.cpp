/*
 * Keeps an image's fill amount and source rectangle within the range of 0 to 1.
 */
#include "engine/ui/Image.h"

#include <algorithm>

namespace Quenbrook {

void Image::SetFillAmount(float amount) {
    m_fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

void Image::SetSourceRect(UvRect rect) {
    const float x0 = std::clamp(rect.x, 0.0f, 1.0f);
    const float y0 = std::clamp(rect.y, 0.0f, 1.0f);
    // Edges are clamped, not the width: x = -0.25 with w = 0.5 keeps only 0 to 0.25.
    const float x1 = std::clamp(rect.x + rect.w, 0.0f, 1.0f);
    const float y1 = std::clamp(rect.y + rect.h, 0.0f, 1.0f);
    m_sourceRect = x1 > x0 && y1 > y0 ? UvRect{x0, y0, x1 - x0, y1 - y0} : UvRect{};
}

} // namespace Quenbrook
