/*
 * Builds the frame shared by the login and share screens: a stretched node with a fixed sort
 * order, a backdrop filling it, and a sheet with a title bar. Callers add their own controls to
 * the returned body, placing them from top.
 */
#include "game/services/local/SocialScreen.h"

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/NodeBuilders.h"
#include "game/services/local/SocialLook.h"

namespace Quenbrook {

SocialScreen BuildSocialScreen(Node& parent, const std::string& name, float sheetHeight,
                               const std::string& title) {
    Node& node = parent.AddChild(name);
    node.SetStretch(true);
    node.SetSortOrder(SocialLook::kOverlayOrder);
    Ui::Panel(node, "Backdrop", {}, SocialLook::Dim()).GetNode().SetStretch(true);
    Node& body = Ui::Panel(node, "Sheet", {620, sheetHeight}, SocialLook::Sheet(), 28).GetNode();
    // Positions count from the sheet's centre. At height 500 top is 250, and the 110-high bar
    // centred at 195 reaches exactly that edge.
    const float top = sheetHeight / 2;
    Image& bar = Ui::Panel(body, "Bar", {620, 110}, SocialLook::Brand(), 28, {0, top - 55});
    bar.SetRaycastTarget(false);
    Ui::Label(bar.GetNode(), "TextBrand", "<b>" + title + "</b>", 40, SocialLook::Sheet(), {560, 70});
    return {node, body, top};
}

} // namespace Quenbrook
