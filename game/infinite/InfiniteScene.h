#pragma once

namespace Quenbrook {

class Node;

// Builds the scene "Infinite": the endless true-or-false game under the shared head.
void BuildInfiniteScene(Node& root);

} // namespace Quenbrook
