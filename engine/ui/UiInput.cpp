#include "engine/ui/UiInput.h"

#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/InputField.h"

namespace Quenbrook {

namespace {

bool HasComponent(const Node& node, bool (Component::*query)() const) {
    for (auto& c : node.Components()) {
        if (c->IsEnabled() && ((*c).*query)()) {
            return true;
        }
    }
    return false;
}

Node* HitIn(Node& node, Vec2 point, const Node* exclude) {
    if (!node.ActiveSelf() || node.IsDestroyed() || &node == exclude) {
        return nullptr;
    }
    bool clips = HasComponent(node, &Component::ClipsChildren);
    bool inside = node.Contains(point);
    if (clips && !inside) {
        return nullptr;
    }
    auto children = node.ChildrenInDrawOrder();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (Node* hit = HitIn(**it, point, exclude)) {
            return hit;
        }
    }
    if (inside && node.Parent() && HasComponent(node, &Component::IsRaycastTarget)) {
        return &node;
    }
    return nullptr;
}

Node* FindUp(Node* hit, bool (Component::*query)() const) {
    for (Node* n = hit; n; n = n->Parent()) {
        if (HasComponent(*n, query)) {
            return n;
        }
    }
    return nullptr;
}

template <typename Call> void ForEachWanting(Node* node, bool (Component::*query)() const, Call call) {
    if (!node) {
        return;
    }
    auto& components = node->Components();
    for (size_t i = 0; i < components.size(); ++i) {
        Component& c = *components[i];
        if (c.IsEnabled() && (c.*query)()) {
            call(c);
        }
    }
}

} // namespace

UiInput::Ref UiInput::MakeRef(Node* node) {
    return node ? Ref{node, node->Life()} : Ref{};
}

Node* UiInput::HitTest(Vec2 point, const Node* exclude) const {
    auto roots = m_scenes.Roots();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        if (Node* hit = HitIn(**it, point, exclude)) {
            return hit;
        }
    }
    return nullptr;
}

Node* UiInput::ClickReceiver(Node* hit) {
    return FindUp(hit, &Component::WantsClick);
}
Node* UiInput::DragReceiver(Node* hit) {
    return FindUp(hit, &Component::WantsDrag);
}
Node* UiInput::DropReceiver(Node* hit) {
    return FindUp(hit, &Component::WantsDrop);
}

void UiInput::PointerDown(Vec2 point) {
    m_bDown = true;
    m_bDragging = false;
    m_pressPoint = m_lastPoint = point;
    Node* hit = HitTest(point);
    Node* receiver = ClickReceiver(hit);
    if (InputField* focused = InputField::Focused(); focused && &focused->GetNode() != receiver) {
        focused->EndEdit();
    }
    m_press = MakeRef(receiver);
    m_drag = MakeRef(DragReceiver(hit));
    PointerEvent e{point, point, {}};
    ForEachWanting(receiver, &Component::WantsClick, [&](Component& c) { c.OnPointerDown(e); });
}

void UiInput::PointerMove(Vec2 point) {
    if (!m_bDown) {
        return;
    }
    PointerEvent e{point, m_pressPoint, point - m_lastPoint};
    m_lastPoint = point;
    if (!m_bDragging) {
        if ((point - m_pressPoint).Length() < kDragThreshold || !Alive(m_drag)) {
            return;
        }
        m_bDragging = true;
        // A drag that some other control takes cancels the press.
        if (Alive(m_press) && m_press.node != m_drag.node) {
            ForEachWanting(m_press.node, &Component::WantsClick, [&](Component& c) { c.OnPointerUp(e); });
            m_press = {};
        }
        e.delta = point - m_pressPoint;
        ForEachWanting(m_drag.node, &Component::WantsDrag, [&](Component& c) { c.OnBeginDrag(e); });
    }
    if (Alive(m_drag)) {
        ForEachWanting(m_drag.node, &Component::WantsDrag, [&](Component& c) { c.OnDrag(e); });
    }
}

void UiInput::PointerUp(Vec2 point) {
    if (!m_bDown) {
        return;
    }
    PointerMove(point);
    m_bDown = false;
    PointerEvent e{point, m_pressPoint, point - m_lastPoint};
    if (m_bDragging) {
        m_bDragging = false;
        Node* dragged = Alive(m_drag) ? m_drag.node : nullptr;
        if (dragged) {
            ForEachWanting(dragged, &Component::WantsDrag, [&](Component& c) { c.OnEndDrag(e); });
        }
        Node* under = HitTest(point, dragged);
        m_dropHit = MakeRef(under);
        ForEachWanting(DropReceiver(under), &Component::WantsDrop, [&](Component& c) { c.OnDrop(e); });
    } else {
        m_dropHit = {};
    }
    if (Alive(m_press)) {
        Node* pressed = m_press.node;
        ForEachWanting(pressed, &Component::WantsClick, [&](Component& c) { c.OnPointerUp(e); });
        // Only a release over the same control counts as a tap.
        if (Alive(m_press) && ClickReceiver(HitTest(point)) == pressed && pressed->IsActiveInHierarchy()) {
            ForEachWanting(pressed, &Component::WantsClick, [&](Component& c) { c.OnPointerClick(e); });
        }
    }
    m_press = {};
    m_drag = {};
}

} // namespace Quenbrook
