#pragma once

#include "engine/scene/Node.h"

namespace Quenbrook::DialogLayer {

// Above everything of play (the boards, the timer at 5, the tutorial at 20 and its hand at 25, the
// prop bar, the faith button) and below the scenes' own dialogs (30), the results (40) and the
// floating tips (60): a feature's panel there is covered by the reward dialog it opens.
inline constexpr int kSortOrder = 28;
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
