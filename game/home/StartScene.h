#pragma once

namespace Quenbrook {

class Node;

// Builds the home scene "Start": the loading screen, the home screen and the home's own dialogs,
// with a StartManager that drives them. The features around the home screen join through what
// they register with the game's Features.
void BuildStartScene(Node& root);

} // namespace Quenbrook
