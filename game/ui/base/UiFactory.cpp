#include "game/ui/base/UiFactory.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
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

Text& RibbonTitle(Node& back, const std::string& name, float y) {
    Image& ribbon = Picture(back, "Ribbon", "Rewards/ribbon", {500.0f, 124.0f}, {0.0f, y});
    Text& title = Label(ribbon.GetNode(), name, "", 40, Palette::Light(), {390.0f, 70.0f}, {0.0f, 6.0f});
    title.SetBold(true);
    title.SetBestFit(true);
    title.SetOutline(Color::Rgb(0x000000, 0.25f), 2.0f);
    return title;
}

Button& CornerCloseButton(Node& back, Vec2 panelSize) {
    return RoundButton(back, "BtClose", "×", {88.0f, 88.0f}, Palette::Danger(),
                       {panelSize.x * 0.5f - 44.0f, panelSize.y * 0.5f - 44.0f});
}

} // namespace Quenbrook::Ui
