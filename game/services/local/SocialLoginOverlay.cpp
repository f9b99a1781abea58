/*
 * Builds the login sheet with one button per name and a cancel button, and reports a single
 * choice. The buttons and the back key all end in Choose, which closes the screen and then calls
 * back with the index or -1.
 */
#include "game/services/local/SocialLoginOverlay.h"

#include <fmt/format.h>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/NodeBuilders.h"
#include "game/services/local/SocialLook.h"
#include "game/services/local/SocialScreen.h"

namespace Quenbrook {

// The callback is moved to a local first because Destroy takes down the node this component
// belongs to. Emptying the member means a second call finds nothing to report, and calling last
// lets the callback open a new screen.
void SocialLoginOverlay::Choose(int index) {
    Chosen chosen = std::move(m_chosen);
    m_chosen = nullptr;
    GetNode().Destroy();
    if (chosen) {
        chosen(index);
    }
}

SocialLoginOverlay& BuildSocialLoginOverlay(Node& parent, const std::vector<std::string>& names,
                                            SocialLoginOverlay::Chosen chosen) {
    const float rowHeight = 120.0f;
    // The sheet grows by one row per name. Three names give a height of 780 and a top of 390, so
    // rows sit at y 100, -20 and -140, with cancel at -315.
    const float sheetHeight = 420.0f + rowHeight * static_cast<float>(names.size());
    const SocialScreen frame = BuildSocialScreen(parent, "SocialLogin", sheetHeight, "Iniciar sesión");
    Node& body = frame.body;
    const float top = frame.top;
    auto& overlay = frame.screen.AddComponent<SocialLoginOverlay>();
    overlay.m_chosen = std::move(chosen);
    Ui::Label(body, "TextAsk",
              "Quenbrook Trivia quiere acceder a tu nombre y foto de perfil. Continuar como:", 28,
              SocialLook::InkSoft(), {540, 90}, {0, top - 175});
    for (size_t i = 0; i < names.size(); ++i) {
        const float y = top - 290.0f - rowHeight * static_cast<float>(i);
        Button& account = Ui::RoundButton(body, fmt::format("BtAccount{}", i), names[i], {540, 100},
                                          SocialLook::Row(), {0, y}, SocialLook::Ink());
        // Captured by value, so each button keeps its own index after the loop moves on.
        const int index = static_cast<int>(i);
        account.AddListener([&overlay, index] { overlay.Choose(index); });
    }
    Button& cancel =
        Ui::RoundButton(body, "BtCancel", "Cancelar", {300, 90}, SocialLook::InkSoft(), {0, -top + 75});
    cancel.AddListener([&overlay] { overlay.Choose(-1); });
    return overlay;
}

} // namespace Quenbrook
