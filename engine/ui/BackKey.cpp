/*
 * Finds the one object that should answer the back key and calls it. Roots are searched from last
 * to first, and each tree depth first from the top of its draw order, ending at the first taker.
 */
#include "engine/ui/BackKey.h"

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"

namespace Quenbrook {

namespace {

// Walks the draw order backwards: a node's children draw above the node, later children above
// earlier ones.
BackKeyTarget* TopmostTarget(const Node& node) {
    // An inactive or destroyed node hides its whole subtree from the search.
    if (!node.ActiveSelf() || node.IsDestroyed()) {
        return nullptr;
    }
    const std::vector<Node*> children = node.ChildrenInDrawOrder();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (BackKeyTarget* target = TopmostTarget(**it)) {
            return target;
        }
    }
    for (const auto& component : node.Components()) {
        // BackKeyTarget is not derived from Component, so this is a cross cast, null for
        // components that take no part.
        auto* target = dynamic_cast<BackKeyTarget*>(component.get());
        if (target && component->IsEnabled() && target->TakesBackKey()) {
            return target;
        }
    }
    return nullptr;
}

} // namespace

void PressAsTap(Button* button) {
    if (button && button->IsEnabled() && button->GetNode().IsActiveInHierarchy()) {
        button->Click();
    }
}

bool DeliverBackKey(const std::vector<Node*>& roots) {
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        if (*it == nullptr) {
            continue;
        }
        if (BackKeyTarget* target = TopmostTarget(**it)) {
            target->OnBack();
            // The key counts as taken even when OnBack does nothing.
            return true;
        }
    }
    return false;
}

} // namespace Quenbrook
