#pragma once

#include <functional>

#include "engine/scene/Component.h"

namespace Quenbrook {

class Image;

// A horizontal value between a minimum and a maximum, shown by a fill image and dragged by the player.
class Slider : public Component {
public:
    float Value() const { return m_value; }
    void SetValue(float value);
    float Normalized() const;
    void SetRange(float minValue, float maxValue);
    void SetFill(Image* fill) { m_pFill = fill; }
    void SetHandle(Node* handle) { m_pHandle = handle; }
    bool Interactable() const { return m_bInteractable; }
    void SetInteractable(bool on) { m_bInteractable = on; }
    void OnValueChanged(std::function<void(float)> handler) { m_onChanged = std::move(handler); }

    bool WantsClick() const override { return m_bInteractable; }
    bool WantsDrag() const override { return m_bInteractable; }
    void OnPointerDown(const PointerEvent& e) override { SetFromPoint(e.position); }
    void OnDrag(const PointerEvent& e) override { SetFromPoint(e.position); }
    void OnEnable() override { Refresh(); }

private:
    void SetFromPoint(Vec2 canvasPoint);
    void Refresh();

    float m_value = 0;
    float m_min = 0;
    float m_max = 1;
    Image* m_pFill = nullptr;
    Node* m_pHandle = nullptr;
    bool m_bInteractable = true;
    std::function<void(float)> m_onChanged;
};

} // namespace Quenbrook
