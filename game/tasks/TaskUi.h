#pragma once

namespace Quenbrook {

class Node;
class TaskDialog;
class TaskIcon;

// Builds the task interface into a scene.
namespace TaskUi {

// The task dialog, held inactive in the scene's dialog layer.
TaskDialog& BuildTaskDialog(Node& dialogLayer, bool inGame);
// Dresses a round button as the task button: its icon, ring, badge and tip.
TaskIcon& DressTaskIcon(Node& button, bool inGame);

} // namespace TaskUi
} // namespace Quenbrook
