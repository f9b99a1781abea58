#pragma once

namespace Quenbrook {

class Node;
class TipsFloatDialog;

namespace TipsUi {

// The floating tip of a scene, "FloatDialog" on its canvas, hidden until a tip floats. While it
// exists it takes the tips the game gives (PlayerTips).
TipsFloatDialog& BuildFloatTip(Node& canvas);

} // namespace TipsUi
} // namespace Quenbrook
