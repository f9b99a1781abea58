#pragma once

#include "game/home/StartHooks.h"

namespace Quenbrook {

class Node;

// Builds the home scene "Start": the loading screen, the home screen and the home's own dialogs,
// with a StartManager that drives them. hooks connect the features around the home screen.
void BuildStartScene(Node& root, StartHooks hooks = {});

} // namespace Quenbrook
