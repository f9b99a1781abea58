/*
 * Builds the share dialog around the given text and reports one answer. Both buttons and the back
 * key go through Answer, which closes the screen before calling back with 1 or 0.
 */
#include "game/services/local/SocialShareOverlay.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/NodeBuilders.h"
#include "game/services/local/SocialLook.h"
#include "game/services/local/SocialScreen.h"

namespace Quenbrook {

// Works from a local copy of the callback, since this component's node is destroyed before the
// call. The emptied member keeps a repeated answer from being reported twice.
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
    const SocialScreen frame = BuildSocialScreen(parent, "SocialShare", 500.0f, "Compartir");
    Node& body = frame.body;
    // With the height fixed at 500, top is 250: the question is centred at 80, the link row at -40
    // and the buttons at -170, 80 above the lower edge.
    const float top = frame.top;
    auto& overlay = frame.screen.AddComponent<SocialShareOverlay>();
    overlay.m_answered = std::move(answered);
    Ui::Label(body, "TextAsk", "Quenbrook Trivia quiere publicar en tu muro:", 28, SocialLook::InkSoft(),
              {540, 80}, {0, top - 170});
    Image& linkRow = Ui::Panel(body, "LinkRow", {540, 120}, SocialLook::Row(), 16, {0, top - 290});
    linkRow.SetRaycastTarget(false);
    Ui::Label(linkRow.GetNode(), "TextLink", url, 26, SocialLook::Ink(), {510, 100});
    // The two 250-wide buttons sit at -140 and 140, which leaves a gap of 30 between them.
    Button& post =
        Ui::RoundButton(body, "BtSocialPost", "Publicar", {250, 90}, SocialLook::Brand(), {-140, -top + 80});
    post.AddListener([&overlay] { overlay.Answer(1); });
    Button& cancel = Ui::RoundButton(body, "BtSocialCancel", "Cancelar", {250, 90}, SocialLook::InkSoft(),
                                     {140, -top + 80});
    cancel.AddListener([&overlay] { overlay.Answer(0); });
    return overlay;
}

} // namespace Quenbrook
