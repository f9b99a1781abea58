#pragma once

namespace Quenbrook {

class ChallengeDialog;
class Node;

namespace ChallengeUi {

// "ChallengeDialog" with its "ChallengeInfoDialog", "ChallengeRankDialog" and
// "ChallengeBoxDialog", held inactive in the home scene's dialog layer.
ChallengeDialog& BuildLobby(Node& layer);

} // namespace ChallengeUi
} // namespace Quenbrook
