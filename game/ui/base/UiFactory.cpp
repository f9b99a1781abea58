#include "game/ui/base/UiFactory.h"

#include "engine/ui/Image.h"
#include "game/ui/base/Palette.h"

namespace Quenbrook::Ui {

Node& MakeDialogFrame(Node& canvas, const std::string& name, Vec2 panelSize, DialogBase& (*attach)(Node&)) {
    Node& node = canvas.AddChild(name);
    node.SetStretch(true);
    Image& backdrop = Panel(node, "PanelImage", {}, Palette::Backdrop());
    backdrop.GetNode().SetStretch(true);
    Image& back = Panel(node, "BackImage", panelSize, Palette::Panel(), 36);
    DialogBase& dialog = attach(node);
    dialog.SetFrameParts({.PanelImage = &backdrop.GetNode(), .BackImage = &back.GetNode()});
    node.SetActive(false);
    return node;
}

} // namespace Quenbrook::Ui
