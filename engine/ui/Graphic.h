#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace Quenbrook {

// Something drawn: it has a colour (its alpha multiplies the node's group alpha) and, when
// raycasting is on, it takes the taps that land on its rectangle.
class Graphic : public Component {
public:
    Color GetColor() const { return m_color; }
    void SetColor(Color color) { m_color = color; }
    void SetAlpha(float alpha) { m_color.a = alpha; }
    bool RaycastTarget() const { return m_bRaycastTarget; }
    void SetRaycastTarget(bool on) { m_bRaycastTarget = on; }

    bool IsRaycastTarget() const override { return m_bRaycastTarget && IsEnabled(); }

protected:
    explicit Graphic(bool raycastTarget) : m_bRaycastTarget(raycastTarget) {}

private:
    Color m_color = Color::White();
    bool m_bRaycastTarget;
};

} // namespace Quenbrook
