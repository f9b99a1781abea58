#pragma once

#include <memory>

#include "engine/tween/AnimationHandle.h"
#include "engine/tween/Ease.h"

namespace Quenbrook {

namespace TweenDetail {
class TweenCore;
}

// A handle to one running tween; copies share it. Made by the factories in Tweens.h; the runner
// drives it from its next update, or a sequence does once it is placed in one. Killed with
// complete inside a sequence, it only stops.
class Tween : public AnimationHandle<Tween, TweenDetail::TweenCore> {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenDetail::TweenCore> core) : AnimationHandle(std::move(core)) {}

    // The default is OutQuad.
    Tween& SetEase(Ease ease);
    // The target is an offset from the start value.
    Tween& SetRelative(bool relative = true);
};

extern template class AnimationHandle<Tween, TweenDetail::TweenCore>;

} // namespace Quenbrook
