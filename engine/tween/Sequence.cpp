#include "engine/tween/Sequence.h"

#include "engine/core/Log.h"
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

} // namespace Quenbrook
