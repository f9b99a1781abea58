#include "engine/ui/Button.h"

namespace Quenbrook {

void Button::Click() {
    if (!m_bInteractable) {
        return;
    }
    // A handler may add or clear handlers (or hide the button); run the ones present now.
    auto handlers = m_handlers;
    for (auto& handler : handlers) {
        handler();
    }
}

} // namespace Quenbrook
