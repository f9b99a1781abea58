#pragma once

namespace Quenbrook {

class AchievementDialog;
class Node;

namespace AchievementUi {

// The achievement dialog with its detail panel, held inactive in the scene's dialog layer.
AchievementDialog& BuildAchievementDialog(Node& layer);

} // namespace AchievementUi
} // namespace Quenbrook
