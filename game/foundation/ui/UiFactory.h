#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Node.h"
#include "game/foundation/ui/DialogBase.h"

namespace Quenbrook {

class Button;
class Image;
class Text;

// Builders for the game's scene objects in its one visual style.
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
// A rounded button with a centred bold label in a child named "Text".
Button& RoundButton(Node& parent, const std::string& name, const std::string& label, Vec2 size, Color color,
                    Vec2 position = {});

// A dialog object held inactive under the canvas: a stretched backdrop "PanelImage" and a
// framed panel "BackImage" of the given size. The caller fills BackImage.
template <typename TDialog> TDialog& Dialog(Node& canvas, const std::string& name, Vec2 panelSize);

Node& MakeDialogFrame(Node& canvas, const std::string& name, Vec2 panelSize, DialogBase& (*attach)(Node&));

template <typename TDialog> TDialog& Dialog(Node& canvas, const std::string& name, Vec2 panelSize) {
    Node& node = MakeDialogFrame(canvas, name, panelSize,
                                 [](Node& n) -> DialogBase& { return n.AddComponent<TDialog>(); });
    return *node.GetComponent<TDialog>();
}

} // namespace Ui
} // namespace Quenbrook
