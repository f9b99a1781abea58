#include "game/faith/panel/FaithPanelParts.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/NodeBuilders.h"
#include "engine/ui/Text.h"
#include "game/faith/panel/FaithBasePanel.h"
#include "game/ui/base/Palette.h"

namespace Quenbrook::FaithPanelParts {

Image& Decoration(Node& parent, const std::string& name, const std::string& picture, Vec2 size,
                  Vec2 position) {
    Image& image = Ui::Picture(parent, name, picture, size, position);
    image.SetRaycastTarget(false);
    image.SetPreserveAspect(true);
    return image;
}

Text& Caption(Node& parent, const std::string& name, const std::string& text, int fontSize, Color colour,
              Vec2 size, Vec2 position) {
    return Ui::Label(parent, name, text, fontSize, colour, size, position);
}

Button& PillButton(Node& parent, const std::string& name, const std::string& label, Vec2 size, Vec2 position,
                   Color colour) {
    return Ui::RoundButton(parent, name, label, size, colour, position);
}

Node& Frame(Node& parent, const std::string& name, Vec2 bgSize, FaithBasePanel& (*attach)(Node&)) {
    Node& node = parent.AddChild(name);
    node.SetStretch(true);
    Image& backdrop = Ui::Panel(node, "PanelImage", {}, Palette::Backdrop());
    backdrop.GetNode().SetStretch(true);
    Image& bg = Ui::Panel(node, "Bg", bgSize, Palette::Panel(), 36);
    FaithBasePanel& panel = attach(node);
    panel.SetFrameParts({.PanelImage = &backdrop.GetNode(), .BackImage = &bg.GetNode()});
    node.SetActive(false);
    return node;
}

} // namespace Quenbrook::FaithPanelParts
