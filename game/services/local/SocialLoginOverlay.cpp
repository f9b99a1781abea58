#include "game/services/local/SocialLoginOverlay.h"

#include <fmt/format.h>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/NodeBuilders.h"
#include "game/services/local/SocialLook.h"

namespace Quenbrook {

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
    Node& node = parent.AddChild("SocialLogin");
    node.SetStretch(true);
    node.SetSortOrder(SocialLook::kOverlayOrder);
    Ui::Panel(node, "Backdrop", {}, SocialLook::Dim()).GetNode().SetStretch(true);
    auto& overlay = node.AddComponent<SocialLoginOverlay>();
    overlay.m_chosen = std::move(chosen);

    const float rowHeight = 120.0f;
    const float sheetHeight = 420.0f + rowHeight * static_cast<float>(names.size());
    Image& sheet = Ui::Panel(node, "Sheet", {620, sheetHeight}, SocialLook::Sheet(), 28);
    Node& body = sheet.GetNode();
    const float top = sheetHeight / 2;
    Image& bar = Ui::Panel(body, "Bar", {620, 110}, SocialLook::Brand(), 28, {0, top - 55});
    bar.SetRaycastTarget(false);
    Ui::Label(bar.GetNode(), "TextBrand", "<b>Iniciar sesión</b>", 40, SocialLook::Sheet(), {560, 70});
    Ui::Label(body, "TextAsk",
              "Quenbrook Trivia quiere acceder a tu nombre y foto de perfil. Continuar como:", 28,
              SocialLook::InkSoft(), {540, 90}, {0, top - 175});
    for (size_t i = 0; i < names.size(); ++i) {
        const float y = top - 290.0f - rowHeight * static_cast<float>(i);
        Button& account = Ui::RoundButton(body, fmt::format("BtAccount{}", i), names[i], {540, 100},
                                          SocialLook::Row(), {0, y}, SocialLook::Ink());
        const int index = static_cast<int>(i);
        account.AddListener([&overlay, index] { overlay.Choose(index); });
    }
    Button& cancel =
        Ui::RoundButton(body, "BtCancel", "Cancelar", {300, 90}, SocialLook::InkSoft(), {0, -top + 75});
    cancel.AddListener([&overlay] { overlay.Choose(-1); });
    return overlay;
}

} // namespace Quenbrook
