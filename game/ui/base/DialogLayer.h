#pragma once

#include "engine/scene/Node.h"

namespace Quenbrook::DialogLayer {

// Above everything of play (the boards, the timer at 5, the tutorial at 20, the prop bar, the
// faith button) and above the scenes' own dialogs (30) and results (40), below the ad overlays.
inline constexpr int kSortOrder = 50;
inline constexpr const char* kName = "DialogNode";

// The one layer of a scene where a dialog or panel of any feature is placed: stretched over the
// canvas, drawn above everything of play.
inline Node& Build(Node& canvas) {
    Node& layer = canvas.AddChild(kName);
    layer.SetStretch(true);
    layer.SetSortOrder(kSortOrder);
    return layer;
}

} // namespace Quenbrook::DialogLayer
