#pragma once

#include <functional>
#include <memory>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"

namespace Quenbrook {

class Node;

namespace TweenDetail {
class TweenCore;
}

// A handle to one running tween; copies share it. A default-made handle refers to nothing and
// every call on it is harmless. Made by the factories in Tweens.h; the runner drives it from its
// next update, or a sequence does once it is placed in one.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenDetail::TweenCore> core) : m_core(std::move(core)) {}

    // Seconds to wait before it starts; its start values are taken when the wait is over.
    Tween& SetDelay(float seconds);
    // The default is OutQuad.
    Tween& SetEase(Ease ease);
    Tween& OnComplete(std::function<void()> callback);
    // After every step that writes.
    Tween& OnUpdate(std::function<void()> callback);
    // -1 loops forever (inside a sequence: once).
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Dies with this node too, silently.
    Tween& SetLink(const Node& node);
    // The target is an offset from the start value.
    Tween& SetRelative(bool relative = true);

    // complete: jumps to the end value and runs OnComplete. Inside a sequence it only stops.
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

    const std::shared_ptr<TweenDetail::TweenCore>& Core() const { return m_core; }

private:
    std::shared_ptr<TweenDetail::TweenCore> m_core;
};

} // namespace Quenbrook
