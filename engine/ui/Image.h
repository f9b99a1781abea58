#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace Quenbrook {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

// A part of a picture in picture-relative units: (0, 0) is its top-left corner, (1, 1) its
// bottom-right, so {0.5, 0, 0.5, 0.5} is the top-right quarter whatever the picture's size.
struct UvRect {
    float x = 0.0f;
    float y = 0.0f;
    float w = 1.0f;
    float h = 1.0f;

    bool IsWhole() const { return x == 0.0f && y == 0.0f && w == 1.0f && h == 1.0f; }
    bool operator==(const UvRect&) const = default;
};

// A picture (SVG or PNG by name), tinted by its colour. Without a picture it draws a flat
// rectangle of its colour, with rounded corners when a radius is set. A fill amount below 1
// shows part of it: from the left (or right) edge, from the bottom, or as a clockwise sweep
// from the top. A source rectangle draws only that part of the picture, stretched over the
// image's rectangle (a puzzle piece showing its quarter of a scene).
class Image : public Graphic {
public:
    Image() : Graphic(true) {}
    explicit Image(std::string picture) : Graphic(true), m_picture(std::move(picture)) {}

    const std::string& Picture() const { return m_picture; }
    void SetPicture(std::string picture) { m_picture = std::move(picture); }

    FillMethod GetFillMethod() const { return m_fillMethod; }
    void SetFillMethod(FillMethod method) { m_fillMethod = method; }
    float FillAmount() const { return m_fillAmount; }
    void SetFillAmount(float amount);
    // Horizontal: fills from the right edge instead of the left. Radial: counter-clockwise.
    bool FillReversed() const { return m_bFillReversed; }
    void SetFillReversed(bool reversed) { m_bFillReversed = reversed; }

    const UvRect& SourceRect() const { return m_sourceRect; }
    // Kept inside the picture; a part with no area falls back to the whole picture.
    void SetSourceRect(UvRect rect);

    float CornerRadius() const { return m_cornerRadius; }
    void SetCornerRadius(float radius) { m_cornerRadius = radius; }
    bool PreserveAspect() const { return m_bPreserveAspect; }
    void SetPreserveAspect(bool preserve) { m_bPreserveAspect = preserve; }

private:
    std::string m_picture;
    FillMethod m_fillMethod = FillMethod::None;
    float m_fillAmount = 1.0f;
    bool m_bFillReversed = false;
    UvRect m_sourceRect;
    float m_cornerRadius = 0.0f;
    bool m_bPreserveAspect = false;
};

} // namespace Quenbrook
