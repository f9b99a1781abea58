#pragma once

namespace Quenbrook {

class Node;

// The challenge scene ("Challenge"): the head, the countdown and score, the boards, the hint
// button and the round's dialogs.
void BuildChallengeScene(Node& root);

} // namespace Quenbrook
