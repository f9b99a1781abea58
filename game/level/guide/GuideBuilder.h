#pragma once

namespace Quenbrook {

class AnswerBoard;
class MainManager;
class Node;
class PropButtons;

namespace GuideUi {

// Builds the level tutorial and the rating prompt on the level scene's canvas and connects them
// to the level controller, the answer board and the prop bar.
void BuildAndConnect(Node& canvas, MainManager& main, AnswerBoard& answers, PropButtons& props);

} // namespace GuideUi
} // namespace Quenbrook
