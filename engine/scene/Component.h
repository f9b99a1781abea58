#pragma once

#include <functional>
#include <memory>

#include "engine/core/Math.h"
#include "engine/scene/DelayedCall.h"

namespace Quenbrook {

class Node;

// What a pointer event carries: canvas position (720 x 1280, origin at the centre, y up).
struct PointerEvent {
    Vec2 position;
    Vec2 pressPosition;
    Vec2 delta;
};

// Behaviour attached to a node. The node owns its components; they live and die with it.
// Lifecycle: Awake when added; OnEnable / OnDisable as the node becomes active or inactive in
// a live scene; Start once before the first Update; OnDestroy when the node is destroyed.
class Component {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Node& GetNode() const { return *m_pNode; }

    bool IsEnabled() const { return m_bEnabled; }
    void SetEnabled(bool enabled);
    // Enabled and on a node that is active in a live scene.
    bool IsActiveAndEnabled() const;

    // Runs the callback once, after that many seconds of main-loop time, unless this component is
    // disabled (itself, or its node switched off) or destroyed first: a dialog that closes never
    // hears from what it planned while open. Only an active and enabled component may ask; from
    // any other the call is dropped with a log line and the handle is empty.
    DelayedCall After(float seconds, std::function<void()> callback);

    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update(float /*deltaSeconds*/) {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Pointer handlers. A tap goes to the nearest component, from the node under the pointer up
    // through its parents, that wants clicks; a drag to the nearest that wants drags; a release
    // after a drag to the nearest under the release point that wants drops.
    virtual bool WantsClick() const { return false; }
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual bool WantsDrag() const { return false; }
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
    virtual bool WantsDrop() const { return false; }
    virtual void OnDrop(const PointerEvent&) {}

    // A component that takes part in hit testing (a graphic with raycasting on).
    virtual bool IsRaycastTarget() const { return false; }
    // A click handler that refuses taps right now (a button that is not interactable).
    virtual bool IsInteractable() const { return true; }
    // Keeps what lies below it from drawing or being hit outside this node's rectangle.
    virtual bool ClipsChildren() const { return false; }

protected:
    Component() = default;

private:
    friend class Node;
    // Drops every call asked for by After that has not run yet.
    void EndDelayedCalls();

    Node* m_pNode = nullptr;
    // The owner of the calls asked for by After: made on demand, ended on disable and destroy.
    std::shared_ptr<const int> m_delayedSpan;
    bool m_bEnabled = true;
    bool m_bStarted = false;
    bool m_bEnableCalled = false;
};

} // namespace Quenbrook
