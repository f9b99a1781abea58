#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/Component.h"

namespace Quenbrook {

class Node;
class SceneManager;

// Hit testing and pointer dispatch. A point is tested from the top of the draw order down; the
// first raycast target under it takes the event, so an open dialog's backdrop swallows taps meant
// for what lies behind it.
class UiInput {
public:
    explicit UiInput(SceneManager& scenes) : m_scenes(scenes) {}

    // Topmost raycast target under a canvas point, skipping one subtree (a dragged piece).
    Node* HitTest(Vec2 point, const Node* exclude = nullptr) const;
    // The node that a tap on `hit` goes to: the nearest one, from `hit` up, that wants clicks.
    static Node* ClickReceiver(Node* hit);
    static Node* DragReceiver(Node* hit);
    static Node* DropReceiver(Node* hit);

    void PointerDown(Vec2 point);
    void PointerMove(Vec2 point);
    void PointerUp(Vec2 point);
    bool IsPointerDown() const { return m_bDown; }
    // What lay under the last release that ended a drag.
    Node* LastDropHit() const { return Alive(m_dropHit) ? m_dropHit.node : nullptr; }

    static constexpr float kDragThreshold = 10.0f;

private:
    struct Ref {
        Node* node = nullptr;
        LifeToken life;
    };
    static Ref MakeRef(Node* node);
    static bool Alive(const Ref& ref) { return ref.node && !ref.life.expired(); }

    SceneManager& m_scenes;
    bool m_bDown = false;
    bool m_bDragging = false;
    Vec2 m_pressPoint;
    Vec2 m_lastPoint;
    Ref m_press;
    Ref m_drag;
    Ref m_dropHit;
};

} // namespace Quenbrook
