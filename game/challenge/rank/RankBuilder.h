#pragma once

namespace Quenbrook {

class ChallengeBoxDialog;
class ChallengeRankDialog;
class Node;

namespace ChallengeUi {

ChallengeBoxDialog& BuildBoxDialog(Node& layer);
// The rank dialog with its ten lines "RankItem0".."RankItem9", "MineRankItem" and the box.
ChallengeRankDialog& BuildRankDialog(Node& layer, ChallengeBoxDialog& box);

} // namespace ChallengeUi
} // namespace Quenbrook
