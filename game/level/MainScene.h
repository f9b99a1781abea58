#pragma once

namespace Quenbrook {

class Node;

// The level scene "Main": the head at the top, the timer under it, the question board, the
// answers, the prop bar along the bottom, the level's dialogs held inactive, and the controller
// that runs them.
void BuildMainScene(Node& root);

} // namespace Quenbrook
