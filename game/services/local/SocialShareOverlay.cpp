#include "game/services/local/SocialShareOverlay.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/NodeBuilders.h"
#include "game/services/local/SocialLook.h"

namespace Quenbrook {

void SocialShareOverlay::Answer(int result) {
    Answered answered = std::move(m_answered);
    m_answered = nullptr;
    GetNode().Destroy();
    if (answered) {
        answered(result);
    }
}

SocialShareOverlay& BuildSocialShareOverlay(Node& parent, const std::string& url,
                                            SocialShareOverlay::Answered answered) {
    Node& node = parent.AddChild("SocialShare");
    node.SetStretch(true);
    node.SetSortOrder(SocialLook::kOverlayOrder);
    Ui::Panel(node, "Backdrop", {}, SocialLook::Dim()).GetNode().SetStretch(true);
    auto& overlay = node.AddComponent<SocialShareOverlay>();
    overlay.m_answered = std::move(answered);

    const float sheetHeight = 560.0f;
    Image& sheet = Ui::Panel(node, "Sheet", {620, sheetHeight}, SocialLook::Sheet(), 28);
    Node& body = sheet.GetNode();
    const float top = sheetHeight / 2;
    Image& bar = Ui::Panel(body, "Bar", {620, 110}, SocialLook::Brand(), 28, {0, top - 55});
    bar.SetRaycastTarget(false);
    Ui::Label(bar.GetNode(), "TextBrand", "<b>Compartir enlace</b>", 40, SocialLook::Sheet(), {560, 70});
    Ui::Label(body, "TextAsk", "Quenbrook Trivia quiere publicar este enlace en tu muro:", 28,
              SocialLook::InkSoft(), {540, 80}, {0, top - 170});
    Image& linkRow = Ui::Panel(body, "LinkRow", {540, 120}, SocialLook::Row(), 16, {0, top - 290});
    linkRow.SetRaycastTarget(false);
    Ui::Label(linkRow.GetNode(), "TextLink", url, 26, SocialLook::Ink(), {510, 100});
    Button& post =
        Ui::RoundButton(body, "BtSocialPost", "Publicar", {250, 90}, SocialLook::Brand(), {-140, -top + 80});
    post.AddListener([&overlay] { overlay.Answer(1); });
    Button& cancel = Ui::RoundButton(body, "BtSocialCancel", "Cancelar", {250, 90}, SocialLook::InkSoft(),
                                     {140, -top + 80});
    cancel.AddListener([&overlay] { overlay.Answer(0); });
    return overlay;
}

} // namespace Quenbrook
