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
// What is placed in it is driven by it alone. Linked to a node, it dies with that node, while a
// placed tween whose own target dies only stops writing. Killed with complete, every part jumps to
// its end and OnComplete runs; callbacks on the way do not.
class Sequence : public AnimationHandle<Sequence, TweenDetail::SequenceCore> {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<TweenDetail::SequenceCore> core) : AnimationHandle(std::move(core)) {}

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
};

extern template class AnimationHandle<Sequence, TweenDetail::SequenceCore>;

} // namespace Quenbrook
