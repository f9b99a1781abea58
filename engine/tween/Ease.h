#pragma once

namespace Quenbrook {

// Robert Penner's easing curves.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
    InQuint,
    OutQuint,
};

// Eased progress for t in [0, 1]: exactly 0 at 0 and 1 at 1. Back and elastic curves leave
// [0, 1] in between; t outside [0, 1] is clamped.
float EvaluateEase(Ease ease, float t);

} // namespace Quenbrook
