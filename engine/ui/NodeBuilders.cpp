/*
 * Builds ready-made UI pieces as named child nodes, setting size and position before adding the
 * component. The round button is put together from the panel and label builders, and each builder
 * returns the component so that the caller can adjust it further.
 */
#include "engine/ui/NodeBuilders.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Quenbrook::Ui {

Image& Panel(Node& parent, const std::string& name, Vec2 size, Color color, float radius, Vec2 position) {
    Node& node = parent.AddChild(name);
    node.SetSize(size);
    node.SetLocalPosition(position);
    Image& image = node.AddComponent<Image>();
    image.SetColor(color);
    image.SetCornerRadius(radius);
    return image;
}

Image& Picture(Node& parent, const std::string& name, const std::string& picture, Vec2 size, Vec2 position) {
    Node& node = parent.AddChild(name);
    node.SetSize(size);
    node.SetLocalPosition(position);
    Image& image = node.AddComponent<Image>(picture);
    image.SetPreserveAspect(true);
    // Images start as raycast targets; a picture gives that up so it does not take taps.
    image.SetRaycastTarget(false);
    return image;
}

Text& Label(Node& parent, const std::string& name, const std::string& text, int fontSize, Color color,
            Vec2 size, Vec2 position) {
    Node& node = parent.AddChild(name);
    node.SetSize(size);
    node.SetLocalPosition(position);
    Text& label = node.AddComponent<Text>(text, fontSize);
    label.SetColor(color);
    return label;
}

Button& RoundButton(Node& parent, const std::string& name, const std::string& label, Vec2 size, Color color,
                    Vec2 position, Color labelColor) {
    // A radius of half the height makes the ends full half circles.
    Image& face = Panel(parent, name, size, color, size.y * 0.5f, position);
    Node& node = face.GetNode();
    // The font size follows the height and is cut to a whole number: a height of 64 gives 26.
    Text& text = Label(node, "Text", label, static_cast<int>(size.y * 0.42f), labelColor, size);
    text.SetBold(true);
    text.SetOutline(Color::Rgb(0x000000, 0.25f), 2.0f);
    // The button shares its node with the face, whose raycasting stays on to receive the taps.
    return node.AddComponent<Button>();
}

} // namespace Quenbrook::Ui
