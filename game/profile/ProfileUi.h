#pragma once

namespace Quenbrook {

class GamePlayerPanel;
class Node;

namespace ProfileUi {

// The profile panel, held inactive in the scene's dialog layer.
GamePlayerPanel& BuildGamePlayerPanel(Node& layer);

} // namespace ProfileUi
} // namespace Quenbrook
