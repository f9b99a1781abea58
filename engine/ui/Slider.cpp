#include "engine/ui/Slider.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"

namespace Quenbrook {

void Slider::SetRange(float minValue, float maxValue) {
    m_min = minValue;
    m_max = std::max(minValue, maxValue);
    SetValue(m_value);
}

float Slider::Normalized() const {
    return m_max > m_min ? (m_value - m_min) / (m_max - m_min) : 0.0f;
}

void Slider::SetValue(float value) {
    value = std::clamp(value, m_min, m_max);
    bool changed = value != m_value;
    m_value = value;
    Refresh();
    if (changed && m_onChanged) {
        m_onChanged(m_value);
    }
}

void Slider::SetFromPoint(Vec2 canvasPoint) {
    Vec2 local = GetNode().WorldTransform().Inverse().Apply(canvasPoint);
    float width = GetNode().Size().x;
    float t = width > 0 ? std::clamp(local.x / width + 0.5f, 0.0f, 1.0f) : 0.0f;
    SetValue(m_min + t * (m_max - m_min));
}

void Slider::Refresh() {
    if (m_pFill) {
        m_pFill->SetFillMethod(FillMethod::Horizontal);
        m_pFill->SetFillAmount(Normalized());
    }
    if (m_pHandle) {
        float width = GetNode().Size().x;
        Vec2 p = m_pHandle->LocalPosition();
        p.x = (Normalized() - 0.5f) * width;
        m_pHandle->SetLocalPosition(p);
    }
}

} // namespace Quenbrook
