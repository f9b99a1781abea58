#pragma once

#include <string>

#include "engine/core/Math.h"

namespace Quenbrook {

class Button;
class FaithBasePanel;
class Image;
class Node;
class Text;

// Small makers shared by the panel's builders, in the game's palette.
namespace FaithPanelParts {

// A picture that lets taps through to what it decorates.
Image& Decoration(Node& parent, const std::string& name, const std::string& picture, Vec2 size,
                  Vec2 position = {});
Text& Caption(Node& parent, const std::string& name, const std::string& text, int fontSize, Color colour,
              Vec2 size, Vec2 position = {});
// A pill button in the panel's style with a label child "Text".
Button& PillButton(Node& parent, const std::string& name, const std::string& label, Vec2 size, Vec2 position,
                   Color colour);
// A sub-panel's frame: a backdrop that swallows taps and a framed "Bg" of the given size, held
// inactive; T derives from FaithBasePanel.
Node& Frame(Node& parent, const std::string& name, Vec2 bgSize, FaithBasePanel& (*attach)(Node&));
template <typename T> T& SubPanel(Node& parent, const std::string& name, Vec2 bgSize);

} // namespace FaithPanelParts

} // namespace Quenbrook

#include "engine/scene/Node.h"

namespace Quenbrook::FaithPanelParts {

template <typename T> T& SubPanel(Node& parent, const std::string& name, Vec2 bgSize) {
    Node& node = Frame(parent, name, bgSize, [](Node& n) -> FaithBasePanel& { return n.AddComponent<T>(); });
    return *node.GetComponent<T>();
}

} // namespace Quenbrook::FaithPanelParts
