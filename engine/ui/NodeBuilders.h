#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Node.h"

namespace Quenbrook {

class Button;
class Image;
class Text;

// Builders for plain scene objects: a coloured panel, a picture, a label and a round button.
// They carry no style of their own beyond what is passed in.
namespace Ui {

// A flat rectangle (rounded when radius > 0). It takes taps unless told otherwise.
Image& Panel(Node& parent, const std::string& name, Vec2 size, Color color, float radius = 0,
             Vec2 position = {});
// A picture by name, at a size.
Image& Picture(Node& parent, const std::string& name, const std::string& picture, Vec2 size,
               Vec2 position = {});
// A label that takes no taps.
Text& Label(Node& parent, const std::string& name, const std::string& text, int fontSize, Color color,
            Vec2 size, Vec2 position = {});
// A rounded button with a centred bold label, white by default, in a child named "Text".
Button& RoundButton(Node& parent, const std::string& name, const std::string& label, Vec2 size, Color color,
                    Vec2 position = {}, Color labelColor = Color::Rgb(0xFFFFFF));

} // namespace Ui
} // namespace Quenbrook
