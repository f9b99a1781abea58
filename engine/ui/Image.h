#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace Quenbrook {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

// A picture (SVG or PNG by name), tinted by its colour. Without a picture it draws a flat
// rectangle of its colour, with rounded corners when a radius is set. A fill amount below 1
// shows part of it: from the left (or right) edge, from the bottom, or as a clockwise sweep
// from the top.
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

    float CornerRadius() const { return m_cornerRadius; }
    void SetCornerRadius(float radius) { m_cornerRadius = radius; }
    bool PreserveAspect() const { return m_bPreserveAspect; }
    void SetPreserveAspect(bool preserve) { m_bPreserveAspect = preserve; }

private:
    std::string m_picture;
    FillMethod m_fillMethod = FillMethod::None;
    float m_fillAmount = 1.0f;
    bool m_bFillReversed = false;
    float m_cornerRadius = 0.0f;
    bool m_bPreserveAspect = false;
};

} // namespace Quenbrook
