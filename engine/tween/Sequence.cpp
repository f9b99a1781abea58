#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/tween/detail/SequenceCore.h"
#include "engine/tween/detail/TweenCore.h"

namespace Quenbrook {

namespace {
bool Usable(const std::shared_ptr<TweenDetail::SequenceCore>& core) {
    if (!core) {
        Log::Write("[Tween] placing into an empty sequence handle");
        return false;
    }
    return true;
}
} // namespace

Sequence& Sequence::Append(const Tween& tween) {
    if (Usable(m_core)) {
        m_core->Append(tween.Core());
    }
    return *this;
}

Sequence& Sequence::Append(const Sequence& sequence) {
    if (Usable(m_core)) {
        m_core->Append(sequence.Core());
    }
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (Usable(m_core)) {
        m_core->Join(tween.Core());
    }
    return *this;
}

Sequence& Sequence::Join(const Sequence& sequence) {
    if (Usable(m_core)) {
        m_core->Join(sequence.Core());
    }
    return *this;
}

Sequence& Sequence::Insert(float at, const Tween& tween) {
    if (Usable(m_core)) {
        m_core->Insert(at, tween.Core());
    }
    return *this;
}

Sequence& Sequence::Insert(float at, const Sequence& sequence) {
    if (Usable(m_core)) {
        m_core->Insert(at, sequence.Core());
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (Usable(m_core)) {
        m_core->AppendInterval(seconds);
    }
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (Usable(m_core)) {
        m_core->PrependInterval(seconds);
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (Usable(m_core)) {
        m_core->AppendCallback(std::move(callback));
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
    if (Usable(m_core)) {
        m_core->InsertCallback(at, std::move(callback));
    }
    return *this;
}

Sequence& Sequence::SetDelay(float seconds) {
    if (m_core) {
        m_core->m_delay = std::max(seconds, 0.0f);
    }
    return *this;
}

Sequence& Sequence::SetLoops(int loops, LoopType type) {
    if (m_core) {
        m_core->SetLoops(loops, type);
    }
    return *this;
}

Sequence& Sequence::OnComplete(std::function<void()> callback) {
    if (m_core) {
        m_core->m_onComplete = std::move(callback);
    }
    return *this;
}

Sequence& Sequence::OnUpdate(std::function<void()> callback) {
    if (m_core) {
        m_core->m_onUpdate = std::move(callback);
    }
    return *this;
}

Sequence& Sequence::SetLink(const Node& node) {
    if (m_core) {
        m_core->SetLink(node.Life());
    }
    return *this;
}

void Sequence::Kill(bool complete) {
    if (m_core) {
        m_core->Kill(complete);
    }
}

void Sequence::Pause() {
    if (m_core) {
        m_core->m_bPaused = true;
    }
}

void Sequence::Play() {
    if (m_core) {
        m_core->m_bPaused = false;
    }
}

bool Sequence::IsActive() const {
    return m_core && m_core->IsActive();
}

bool Sequence::IsPlaying() const {
    return IsActive() && !m_core->m_bPaused;
}

float Sequence::Duration() const {
    return m_core ? m_core->BodyDuration() : 0.0f;
}

float Sequence::Elapsed() const {
    return m_core ? std::max(m_core->m_position - m_core->m_delay, 0.0f) : 0.0f;
}

} // namespace Quenbrook
