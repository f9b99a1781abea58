#include "engine/tween/Tween.h"

#include "engine/tween/detail/TweenCore.h"

namespace Quenbrook {

Tween& Tween::SetEase(Ease ease) {
    if (m_core) {
        m_core->m_ease = ease;
    }
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (m_core) {
        m_core->m_bRelative = relative;
    }
    return *this;
}

} // namespace Quenbrook
