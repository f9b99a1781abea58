#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace Quenbrook {

Node::Node(std::string name) : m_name(std::move(name)), m_life(std::make_shared<const int>(0)) {}

Node::~Node() = default;

Node& Node::AddChild(std::string name) {
    return AddChild(std::make_unique<Node>(std::move(name)));
}

Node& Node::AddChild(std::unique_ptr<Node> child) {
    Node& ref = *child;
    child->m_pParent = this;
    m_children.push_back(std::move(child));
    if (ref.IsActiveInHierarchy()) {
        ref.PropagateActivity(true);
    }
    return ref;
}

void Node::SetParent(Node& newParent) {
    if (!m_pParent || m_pParent == &newParent || newParent.IsDescendantOf(*this)) {
        return;
    }
    bool wasActive = IsActiveInHierarchy();
    auto& siblings = m_pParent->m_children;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& c) { return c.get() == this; });
    std::unique_ptr<Node> self = std::move(*it);
    siblings.erase(it);
    m_pParent = &newParent;
    newParent.m_children.push_back(std::move(self));
    bool nowActive = IsActiveInHierarchy();
    if (wasActive != nowActive) {
        PropagateActivity(nowActive);
    }
}

int Node::SiblingIndex() const {
    if (!m_pParent) {
        return 0;
    }
    auto& siblings = m_pParent->m_children;
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

void Node::SetAsLastSibling() {
    if (!m_pParent) {
        return;
    }
    auto& siblings = m_pParent->m_children;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& c) { return c.get() == this; });
    std::rotate(it, it + 1, siblings.end());
}

Node* Node::Find(const std::string& path) const {
    const Node* current = this;
    size_t start = 0;
    while (current && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Node* next = nullptr;
        for (auto& c : current->m_children) {
            if (!c->m_bDestroyed && c->m_name == part) {
                next = c.get();
                break;
            }
        }
        current = next;
        if (slash == std::string::npos) {
            break;
        }
        start = slash + 1;
    }
    return const_cast<Node*>(current);
}

Node* Node::FindDeep(const std::string& name) const {
    for (auto& c : m_children) {
        if (c->m_bDestroyed) {
            continue;
        }
        if (c->m_name == name) {
            return c.get();
        }
        if (Node* found = c->FindDeep(name)) {
            return found;
        }
    }
    return nullptr;
}

bool Node::IsDescendantOf(const Node& other) const {
    for (const Node* n = m_pParent; n; n = n->m_pParent) {
        if (n == &other) {
            return true;
        }
    }
    return false;
}

std::string Node::Path() const {
    std::vector<const std::string*> names;
    for (const Node* n = this; n && n->m_pParent; n = n->m_pParent) {
        names.push_back(&n->m_name);
    }
    std::string path;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (!path.empty()) {
            path += '/';
        }
        path += **it;
    }
    return path;
}

void Node::Destroy() {
    if (m_bDestroyed) {
        return;
    }
    if (IsActiveInHierarchy()) {
        PropagateActivity(false);
    }
    DestroyNow();
}

void Node::DestroyNow() {
    m_bDestroyed = true;
    for (auto& c : m_components) {
        c->OnDestroy();
        c->EndDelayedCalls();
    }
    m_life.reset();
    for (auto& child : m_children) {
        if (!child->m_bDestroyed) {
            child->DestroyNow();
        }
    }
}

void Node::SetActive(bool active) {
    if (m_bActiveSelf == active) {
        return;
    }
    bool wasActive = IsActiveInHierarchy();
    m_bActiveSelf = active;
    bool nowActive = IsActiveInHierarchy();
    if (wasActive != nowActive) {
        PropagateActivity(nowActive);
    }
}

bool Node::IsActiveInHierarchy() const {
    const Node* n = this;
    for (; n; n = n->m_pParent) {
        if (!n->m_bActiveSelf || n->m_bDestroyed) {
            return false;
        }
        if (!n->m_pParent) {
            return n->m_bLiveRoot;
        }
    }
    return false;
}

void Node::SetLiveRoot(bool live) {
    bool wasActive = IsActiveInHierarchy();
    m_bLiveRoot = live;
    bool nowActive = IsActiveInHierarchy();
    if (wasActive != nowActive) {
        PropagateActivity(nowActive);
    }
}

void Node::PropagateActivity(bool active) {
    // Components may switch nodes on and off from their callbacks; walk by index and recheck.
    for (size_t i = 0; i < m_components.size(); ++i) {
        Component& c = *m_components[i];
        if (!c.m_bEnabled) {
            continue;
        }
        if (active && !c.m_bEnableCalled && IsActiveInHierarchy()) {
            c.m_bEnableCalled = true;
            c.OnEnable();
        } else if (!active && c.m_bEnableCalled) {
            c.m_bEnableCalled = false;
            c.OnDisable();
            c.EndDelayedCalls();
        }
    }
    for (size_t i = 0; i < m_children.size(); ++i) {
        Node& child = *m_children[i];
        if (child.m_bActiveSelf && !child.m_bDestroyed) {
            child.PropagateActivity(active);
        }
    }
}

Vec2 Node::Size() const {
    if (m_bStretch && m_pParent) {
        return m_pParent->Size();
    }
    return m_size;
}

float Node::WorldAlpha() const {
    float alpha = 1.0f;
    for (const Node* n = this; n; n = n->m_pParent) {
        alpha *= n->m_alpha;
    }
    return alpha;
}

Affine Node::WorldTransform() const {
    Affine local = Affine::Make(m_localPosition, m_localRotation, m_localScale);
    return m_pParent ? m_pParent->WorldTransform() * local : local;
}

void Node::SetWorldPosition(Vec2 canvasPoint) {
    m_localPosition = m_pParent ? m_pParent->WorldTransform().Inverse().Apply(canvasPoint) : canvasPoint;
}

bool Node::Contains(Vec2 canvasPoint) const {
    Vec2 local = WorldTransform().Inverse().Apply(canvasPoint);
    Vec2 size = Size();
    return std::fabs(local.x) <= size.x * 0.5f && std::fabs(local.y) <= size.y * 0.5f;
}

std::vector<Node*> Node::ChildrenInDrawOrder() const {
    std::vector<Node*> order;
    order.reserve(m_children.size());
    for (auto& c : m_children) {
        order.push_back(c.get());
    }
    std::stable_sort(order.begin(), order.end(),
                     [](Node* a, Node* b) { return a->m_sortOrder < b->m_sortOrder; });
    return order;
}

void Node::AttachComponent(std::unique_ptr<Component> component) {
    Component& ref = *component;
    ref.m_pNode = this;
    m_components.push_back(std::move(component));
    ref.Awake();
    if (ref.m_bEnabled && !ref.m_bEnableCalled && IsActiveInHierarchy()) {
        ref.m_bEnableCalled = true;
        ref.OnEnable();
    }
}

void Node::UpdateTree(float deltaSeconds) {
    if (!m_bActiveSelf || m_bDestroyed) {
        return;
    }
    for (size_t i = 0; i < m_components.size(); ++i) {
        Component& c = *m_components[i];
        if (!c.m_bEnabled || !m_bActiveSelf || m_bDestroyed) {
            continue;
        }
        if (!c.m_bStarted) {
            c.m_bStarted = true;
            c.Start();
            if (!c.m_bEnabled || !m_bActiveSelf || m_bDestroyed) {
                continue;
            }
        }
        c.Update(deltaSeconds);
    }
    if (m_children.empty()) {
        return;
    }
    std::vector<Node*> snapshot;
    snapshot.reserve(m_children.size());
    for (auto& c : m_children) {
        snapshot.push_back(c.get());
    }
    for (Node* child : snapshot) {
        if (!m_bActiveSelf || m_bDestroyed) {
            return;
        }
        child->UpdateTree(deltaSeconds);
    }
}

void Node::CollectDestroyed() {
    std::erase_if(m_children, [](const std::unique_ptr<Node>& c) { return c->m_bDestroyed; });
    for (auto& c : m_children) {
        c->CollectDestroyed();
    }
}

} // namespace Quenbrook
