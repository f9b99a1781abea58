#pragma once

#include <functional>
#include <memory>

#include "engine/tween/TweenTypes.h"

namespace Quenbrook {

class Node;

// What Tween and Sequence handles have in common: a shared pointer to the state behind them and
// the calls that set it up and steer it. Copies share the state; a default-made handle refers to
// nothing and every call on it is harmless. The setters return the derived handle, so calls chain
// into the derived handle's own ones.
template <typename Derived, typename CoreType> class AnimationHandle {
public:
    // Seconds to wait before it starts; a tween takes its start values when the wait is over.
    Derived& SetDelay(float seconds);
    // -1 loops forever (inside a sequence: once).
    Derived& SetLoops(int loops, LoopType type = LoopType::Restart);
    Derived& OnComplete(std::function<void()> callback);
    // After every step that writes.
    Derived& OnUpdate(std::function<void()> callback);
    // Dies with this node too, silently.
    Derived& SetLink(const Node& node);

    // complete: jumps to the end and runs OnComplete.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    void Pause();
    void Play();

    // Not killed, not finished, its target (and link) alive, and its sequence, if any, active.
    bool IsActive() const;
    bool IsPlaying() const;
    // One loop, without delay.
    float Duration() const;
    // Seconds played since the delay ended, loops included.
    float Elapsed() const;

    const std::shared_ptr<CoreType>& Core() const { return m_core; }

protected:
    AnimationHandle() = default;
    explicit AnimationHandle(std::shared_ptr<CoreType> core) : m_core(std::move(core)) {}

    Derived& Self() { return static_cast<Derived&>(*this); }

    std::shared_ptr<CoreType> m_core;
};

} // namespace Quenbrook
