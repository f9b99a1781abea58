#pragma once

#include <string>
#include <vector>

namespace Quenbrook {

class Node;

// Every object of the given roots in draw order (parents before their children, children by
// sort order), active in the hierarchy only.
std::vector<Node*> ActiveNodesInDrawOrder(const std::vector<Node*>& roots);

// "A/B/C": an object named C with an ancestor named B that has an ancestor named A, at any
// depth. Only active objects match; of several matches the topmost in draw order wins.
Node* FindByQuery(const std::vector<Node*>& roots, const std::string& query);

// True when the node's ancestors (nearest first) contain the names of the query before its
// last part, in order.
bool MatchesQuery(const Node& node, const std::vector<std::string>& parts);

std::vector<std::string> SplitQuery(const std::string& query);

} // namespace Quenbrook
