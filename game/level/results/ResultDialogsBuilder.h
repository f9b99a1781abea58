#pragma once

namespace Quenbrook {

class MainManager;
class Node;

// The level's four result dialogs as inactive objects of the level scene, drawn above
// everything else of it, and connected to the controller's result hooks.
namespace ResultUi {

void BuildResultDialogs(Node& canvas, MainManager& main);

} // namespace ResultUi
} // namespace Quenbrook
