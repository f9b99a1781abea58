#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/Component.h"

namespace Quenbrook {

// An object of a scene: a name, an active flag, a local transform relative to the centre of its
// parent's rectangle, a size, a sort order among its siblings and a group alpha that multiplies
// everything drawn below it. The node owns its children and its components.
class Node {
public:
    explicit Node(std::string name);
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    // --- hierarchy
    Node* Parent() const { return m_pParent; }
    Node& AddChild(std::string name);
    Node& AddChild(std::unique_ptr<Node> child);
    // Moves this node under another parent, keeping its local transform.
    void SetParent(Node& newParent);
    const std::vector<std::unique_ptr<Node>>& Children() const { return m_children; }
    size_t ChildCount() const { return m_children.size(); }
    Node* Child(size_t index) const { return index < m_children.size() ? m_children[index].get() : nullptr; }
    int SiblingIndex() const;
    void SetAsLastSibling();
    // Direct path of child names below this node, "A/B/C"; nullptr when missing.
    Node* Find(const std::string& path) const;
    // First node of that name at any depth below this node (depth first, in child order).
    Node* FindDeep(const std::string& name) const;
    bool IsDescendantOf(const Node& other) const;
    // Names from the top of the tree down, without the root: "Canvas/GameHead/TextDiamond".
    std::string Path() const;

    // Removed at the end of the frame; from now on it counts as inactive and its life token expires.
    void Destroy();
    bool IsDestroyed() const { return m_bDestroyed; }
    // Ends with the node: tweens, waits and web requests tied to it are dropped.
    LifeToken Life() const { return m_life; }

    // --- activity
    bool ActiveSelf() const { return m_bActiveSelf; }
    void SetActive(bool active);
    bool IsActiveInHierarchy() const;
    // A root that belongs to a running scene (its components receive their lifecycle calls).
    void SetLiveRoot(bool live);

    // --- transform and looks
    Vec2 LocalPosition() const { return m_localPosition; }
    void SetLocalPosition(Vec2 p) { m_localPosition = p; }
    Vec2 LocalScale() const { return m_localScale; }
    void SetLocalScale(Vec2 s) { m_localScale = s; }
    void SetLocalScale(float s) { m_localScale = {s, s}; }
    float LocalRotation() const { return m_localRotation; }
    void SetLocalRotation(float degrees) { m_localRotation = degrees; }
    Vec2 Size() const;
    void SetSize(Vec2 size) { m_size = size; }
    // Fills the parent's rectangle (a full-screen backdrop), whatever its own size says.
    bool Stretch() const { return m_bStretch; }
    void SetStretch(bool stretch) { m_bStretch = stretch; }
    int SortOrder() const { return m_sortOrder; }
    void SetSortOrder(int order) { m_sortOrder = order; }
    float Alpha() const { return m_alpha; }
    void SetAlpha(float alpha) { m_alpha = alpha; }
    // Product of the group alphas of this node and its ancestors.
    float WorldAlpha() const;

    // Local-to-canvas transform of this node's centre.
    Affine WorldTransform() const;
    Vec2 WorldPosition() const { return WorldTransform().Apply({0, 0}); }
    // Sets the local position so that the node's centre lands on a canvas point.
    void SetWorldPosition(Vec2 canvasPoint);
    // True when a canvas point falls inside the node's rectangle.
    bool Contains(Vec2 canvasPoint) const;

    // Children in draw order: by sort order, then by sibling index.
    std::vector<Node*> ChildrenInDrawOrder() const;

    // --- components
    template <typename T, typename... Args> T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        AttachComponent(std::move(component));
        return ref;
    }
    template <typename T> T* GetComponent() const {
        for (auto& c : m_components) {
            if (auto* typed = dynamic_cast<T*>(c.get())) {
                return typed;
            }
        }
        return nullptr;
    }
    template <typename T> T* GetComponentInParent() const {
        for (const Node* n = this; n; n = n->m_pParent) {
            if (auto* c = n->GetComponent<T>()) {
                return c;
            }
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }

    // Runs Start where due and Update on every enabled component of the active subtree.
    void UpdateTree(float deltaSeconds);
    // Drops destroyed descendants (end of frame).
    void CollectDestroyed();

private:
    void AttachComponent(std::unique_ptr<Component> component);
    void PropagateActivity(bool active);
    void DestroyNow();

    std::string m_name;
    Node* m_pParent = nullptr;
    std::vector<std::unique_ptr<Node>> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
    std::shared_ptr<const int> m_life;

    bool m_bActiveSelf = true;
    bool m_bLiveRoot = false;
    bool m_bDestroyed = false;
    bool m_bStretch = false;
    Vec2 m_localPosition;
    Vec2 m_localScale{1, 1};
    float m_localRotation = 0;
    Vec2 m_size{100, 100};
    int m_sortOrder = 0;
    float m_alpha = 1;
};

} // namespace Quenbrook
