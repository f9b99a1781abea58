#include "engine/tween/AnimationHandle.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/detail/SequenceCore.h"
#include "engine/tween/detail/TweenCore.h"

namespace Quenbrook {

template <typename Derived, typename CoreType>
Derived& AnimationHandle<Derived, CoreType>::SetDelay(float seconds) {
    if (m_core) {
        m_core->m_delay = std::max(seconds, 0.0f);
    }
    return Self();
}

template <typename Derived, typename CoreType>
Derived& AnimationHandle<Derived, CoreType>::SetLoops(int loops, LoopType type) {
    if (m_core) {
        m_core->SetLoops(loops, type);
    }
    return Self();
}

template <typename Derived, typename CoreType>
// NOLINTNEXTLINE(performance-unnecessary-value-param): taken by value and moved into the core
Derived& AnimationHandle<Derived, CoreType>::OnComplete(std::function<void()> callback) {
    if (m_core) {
        m_core->m_onComplete = std::move(callback);
    }
    return Self();
}

template <typename Derived, typename CoreType>
// NOLINTNEXTLINE(performance-unnecessary-value-param): taken by value and moved into the core
Derived& AnimationHandle<Derived, CoreType>::OnUpdate(std::function<void()> callback) {
    if (m_core) {
        m_core->m_onUpdate = std::move(callback);
    }
    return Self();
}

template <typename Derived, typename CoreType>
Derived& AnimationHandle<Derived, CoreType>::SetLink(const Node& node) {
    if (m_core) {
        m_core->SetLink(node.Life());
    }
    return Self();
}

template <typename Derived, typename CoreType> void AnimationHandle<Derived, CoreType>::Kill(bool complete) {
    if (m_core) {
        m_core->Kill(complete);
    }
}

template <typename Derived, typename CoreType> void AnimationHandle<Derived, CoreType>::Pause() {
    if (m_core) {
        m_core->m_bPaused = true;
    }
}

template <typename Derived, typename CoreType> void AnimationHandle<Derived, CoreType>::Play() {
    if (m_core) {
        m_core->m_bPaused = false;
    }
}

template <typename Derived, typename CoreType> bool AnimationHandle<Derived, CoreType>::IsActive() const {
    return m_core && m_core->IsActive();
}

template <typename Derived, typename CoreType> bool AnimationHandle<Derived, CoreType>::IsPlaying() const {
    return IsActive() && !m_core->m_bPaused;
}

template <typename Derived, typename CoreType> float AnimationHandle<Derived, CoreType>::Duration() const {
    return m_core ? m_core->BodyDuration() : 0.0f;
}

template <typename Derived, typename CoreType> float AnimationHandle<Derived, CoreType>::Elapsed() const {
    return m_core ? std::max(m_core->m_position - m_core->m_delay, 0.0f) : 0.0f;
}

// The two handles there are; the members live here so that the headers need no engine internals.
template class AnimationHandle<Tween, TweenDetail::TweenCore>;
template class AnimationHandle<Sequence, TweenDetail::SequenceCore>;

} // namespace Quenbrook
