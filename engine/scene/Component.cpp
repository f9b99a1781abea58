#include "engine/scene/Component.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"

namespace Quenbrook {

void Component::SetEnabled(bool enabled) {
    if (m_bEnabled == enabled) {
        return;
    }
    m_bEnabled = enabled;
    if (!enabled) {
        // Also when its node is off: a component that is switched off keeps nothing planned.
        EndDelayedCalls();
    }
    if (!m_pNode || !m_pNode->IsActiveInHierarchy()) {
        return;
    }
    if (enabled && !m_bEnableCalled) {
        m_bEnableCalled = true;
        OnEnable();
    } else if (!enabled && m_bEnableCalled) {
        m_bEnableCalled = false;
        OnDisable();
    }
}

bool Component::IsActiveAndEnabled() const {
    return m_bEnabled && m_pNode && m_pNode->IsActiveInHierarchy();
}

DelayedCall Component::After(float seconds, std::function<void()> callback) {
    Engine* engine = Engine::Instance();
    if (!engine || !IsActiveAndEnabled()) {
        // What is off may not plan for later: it would be called while closed.
        Log::Write("[Component] a call for later from a component that is off or has no engine is dropped");
        return {};
    }
    if (!m_delayedSpan) {
        m_delayedSpan = std::make_shared<const int>(0);
    }
    auto state = std::make_shared<DelayedCall::State>();
    state->scheduler = &engine->GetScheduler();
    state->handle = state->scheduler->Schedule(
        seconds,
        [state, callback = std::move(callback)] {
            state->ran = true;
            callback();
        },
        m_delayedSpan);
    return DelayedCall(state, m_delayedSpan);
}

void Component::EndDelayedCalls() {
    m_delayedSpan.reset();
}

void DelayedCall::Cancel() {
    if (auto state = m_state.lock()) {
        state->scheduler->Cancel(state->handle);
    }
    m_state.reset();
}

bool DelayedCall::IsPending() const {
    auto state = m_state.lock();
    return state && !state->ran && !m_span.expired();
}

} // namespace Quenbrook
