#pragma once

#include <memory>

#include "engine/core/Scheduler.h"

namespace Quenbrook {

// A call that a component asked to have made later (Component::After). Copies refer to the same
// call; a default-made one refers to nothing, and every call on it is harmless.
class DelayedCall {
public:
    DelayedCall() = default;

    // Drops the call if it has not run yet.
    void Cancel();
    // Not run yet, not cancelled, and its component still enabled and alive.
    bool IsPending() const;

private:
    friend class Component;
    // Lives as long as the scheduler holds the call, so that a handle outliving the scheduler (or
    // the run) never reaches it.
    struct State {
        Scheduler* scheduler = nullptr;
        Scheduler::Handle handle = 0;
        bool ran = false;
    };
    DelayedCall(std::weak_ptr<State> state, LifeToken span)
        : m_state(std::move(state)), m_span(std::move(span)) {}

    std::weak_ptr<State> m_state;
    LifeToken m_span;
};

} // namespace Quenbrook
