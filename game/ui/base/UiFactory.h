#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Node.h"
#include "engine/ui/NodeBuilders.h"
#include "game/ui/base/DialogBase.h"

namespace Quenbrook::Ui {

// A dialog object held inactive under the canvas: a stretched backdrop "PanelImage" and a
// framed panel "BackImage" of the given size, in the game's palette. The caller fills BackImage.
template <typename TDialog> TDialog& Dialog(Node& canvas, const std::string& name, Vec2 panelSize);

Node& MakeDialogFrame(Node& canvas, const std::string& name, Vec2 panelSize, DialogBase& (*attach)(Node&));

// A dialog's title on the gold ribbon across the top of its panel, at height y.
Text& RibbonTitle(Node& back, const std::string& name, float y);
// The round red close button in the panel's top right corner.
Button& CornerCloseButton(Node& back, Vec2 panelSize);

template <typename TDialog> TDialog& Dialog(Node& canvas, const std::string& name, Vec2 panelSize) {
    Node& node = MakeDialogFrame(canvas, name, panelSize,
                                 [](Node& n) -> DialogBase& { return n.AddComponent<TDialog>(); });
    return *node.GetComponent<TDialog>();
}

} // namespace Quenbrook::Ui
