#include "engine/driver/NodeQuery.h"

#include "engine/scene/Node.h"

namespace Quenbrook {

namespace {
void Collect(Node& node, std::vector<Node*>& out) {
    if (!node.ActiveSelf() || node.IsDestroyed()) {
        return;
    }
    if (node.Parent()) {
        out.push_back(&node);
    }
    for (Node* child : node.ChildrenInDrawOrder()) {
        Collect(*child, out);
    }
}
} // namespace

std::vector<Node*> ActiveNodesInDrawOrder(const std::vector<Node*>& roots) {
    std::vector<Node*> out;
    for (Node* root : roots) {
        if (root->IsActiveInHierarchy()) {
            Collect(*root, out);
        }
    }
    return out;
}

std::vector<std::string> SplitQuery(const std::string& query) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t slash = query.find('/', start);
        parts.push_back(query.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) {
            break;
        }
        start = slash + 1;
    }
    return parts;
}

bool MatchesQuery(const Node& node, const std::vector<std::string>& parts) {
    if (parts.empty() || node.Name() != parts.back()) {
        return false;
    }
    // Match the remaining names against the ancestors, nearest name to nearest ancestor.
    size_t want = parts.size() - 1;
    for (const Node* n = node.Parent(); n && want > 0; n = n->Parent()) {
        if (n->Parent() && n->Name() == parts[want - 1]) {
            --want;
        }
    }
    return want == 0;
}

Node* FindByQuery(const std::vector<Node*>& roots, const std::string& query) {
    auto parts = SplitQuery(query);
    for (auto& p : parts) {
        if (p.empty()) {
            return nullptr;
        }
    }
    Node* found = nullptr;
    for (Node* node : ActiveNodesInDrawOrder(roots)) {
        if (MatchesQuery(*node, parts)) {
            found = node;
        }
    }
    return found;
}

} // namespace Quenbrook
