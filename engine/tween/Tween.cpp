#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/tween/detail/TweenCore.h"

namespace Quenbrook {

Tween& Tween::SetDelay(float seconds) {
    if (m_core) {
        m_core->m_delay = std::max(seconds, 0.0f);
    }
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    if (m_core) {
        m_core->m_ease = ease;
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (m_core) {
        m_core->m_onComplete = std::move(callback);
    }
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (m_core) {
        m_core->m_onUpdate = std::move(callback);
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (m_core) {
        m_core->SetLoops(loops, type);
    }
    return *this;
}

Tween& Tween::SetLink(const Node& node) {
    if (m_core) {
        m_core->SetLink(node.Life());
    }
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (m_core) {
        m_core->m_bRelative = relative;
    }
    return *this;
}

void Tween::Kill(bool complete) {
    if (m_core) {
        m_core->Kill(complete);
    }
}

void Tween::Pause() {
    if (m_core) {
        m_core->m_bPaused = true;
    }
}

void Tween::Play() {
    if (m_core) {
        m_core->m_bPaused = false;
    }
}

bool Tween::IsActive() const {
    return m_core && m_core->IsActive();
}

bool Tween::IsPlaying() const {
    return IsActive() && !m_core->m_bPaused;
}

float Tween::Duration() const {
    return m_core ? m_core->BodyDuration() : 0.0f;
}

float Tween::Elapsed() const {
    return m_core ? std::max(m_core->m_position - m_core->m_delay, 0.0f) : 0.0f;
}

} // namespace Quenbrook
