#pragma once

#include <functional>
#include <memory>

#include "engine/tween/Tween.h"

namespace Quenbrook {

namespace TweenDetail {
class SequenceCore;
}

// A handle to a timeline of tweens and callbacks; copies share it. Made by Tweens::NewSequence
// and filled in before the runner's next update; once it has started it no longer changes.
// What is placed in it is driven by it alone.
class Sequence {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<TweenDetail::SequenceCore> core) : m_core(std::move(core)) {}

    // At the current end of the sequence.
    Sequence& Append(const Tween& tween);
    Sequence& Append(const Sequence& sequence);
    // Together with what was placed last (by Append, Join, Insert or AppendInterval).
    Sequence& Join(const Tween& tween);
    Sequence& Join(const Sequence& sequence);
    // At a time from the start of the sequence, whatever else is there.
    Sequence& Insert(float at, const Tween& tween);
    Sequence& Insert(float at, const Sequence& sequence);
    Sequence& AppendInterval(float seconds);
    // Shifts everything placed so far later.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float at, std::function<void()> callback);

    Sequence& SetDelay(float seconds);
    // -1 loops forever (inside another sequence: once).
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart);
    Sequence& OnComplete(std::function<void()> callback);
    Sequence& OnUpdate(std::function<void()> callback);
    // Dies with this node, silently; a placed tween whose own target dies only stops writing.
    Sequence& SetLink(const Node& node);

    // complete: every part jumps to its end and OnComplete runs; callbacks on the way do not.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    void Pause();
    void Play();

    bool IsActive() const;
    bool IsPlaying() const;
    // One loop, without delay.
    float Duration() const;
    float Elapsed() const;

    const std::shared_ptr<TweenDetail::SequenceCore>& Core() const { return m_core; }

private:
    std::shared_ptr<TweenDetail::SequenceCore> m_core;
};

} // namespace Quenbrook
