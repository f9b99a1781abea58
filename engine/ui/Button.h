#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Component.h"

namespace Quenbrook {

// A tappable control. Needs a raycast-target graphic on its node or below it to be hit.
// While pressed it reports IsPressed so the renderer can show the press.
class Button : public Component {
public:
    using Handler = std::function<void()>;

    bool Interactable() const { return m_bInteractable; }
    void SetInteractable(bool interactable) { m_bInteractable = interactable; }

    void AddListener(Handler handler) { m_handlers.push_back(std::move(handler)); }
    void RemoveAllListeners() { m_handlers.clear(); }
    size_t ListenerCount() const { return m_handlers.size(); }
    bool IsPressed() const { return m_bPressed; }

    // Runs the click handlers as a tap would, if the button is interactable.
    void Click();

    bool WantsClick() const override { return true; }
    bool IsInteractable() const override { return m_bInteractable; }
    void OnPointerDown(const PointerEvent&) override { m_bPressed = m_bInteractable; }
    void OnPointerUp(const PointerEvent&) override { m_bPressed = false; }
    void OnPointerClick(const PointerEvent&) override { Click(); }
    void OnDisable() override { m_bPressed = false; }

private:
    std::vector<Handler> m_handlers;
    bool m_bInteractable = true;
    bool m_bPressed = false;
};

} // namespace Quenbrook
