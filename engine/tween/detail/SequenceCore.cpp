/*
 * Plays child animations and callbacks on one shared timeline. Until it starts, placing calls keep
 * parts and cues sorted by time; starting then fixes the total length. Each render walks from the
 * last body position to the new one, in either direction, halting at every cue passed to bring the
 * parts to that moment before the callback runs. The stored position and the pass flag decide
 * which cues are still due, so a restart has to reset both.
 */
#include "engine/tween/detail/SequenceCore.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace Quenbrook::TweenDetail {

SequenceCore::~SequenceCore() {
    // Parts are shared and may outlive the sequence, so they must not keep a link to it.
    for (auto& part : m_parts) {
        part.animation->ClearParent();
    }
}

// Follows the contents while parts are still being placed, then stays at the value taken in Begin.
float SequenceCore::BodyDuration() const {
    return m_bStarted ? m_duration : ComputeDuration();
}

float SequenceCore::ComputeDuration() const {
    // A trailing wait has no part to stand for it, so its end is kept separately. A part at 1
    // lasting 2, a cue at 4 and an interval end of 3.5 give 4.
    float duration = m_intervalEnd;
    for (auto& part : m_parts) {
        duration = std::max(duration, part.start + part.animation->TotalDuration());
    }
    for (auto& cue : m_cues) {
        duration = std::max(duration, cue.at);
    }
    return duration;
}

bool SequenceCore::AcceptsChanges() const {
    if (!IsFresh() || m_bNested || m_bKilled) {
        Log::Write("[Tween] a sequence cannot change once it has started or been placed in another");
        return false;
    }
    return true;
}

bool SequenceCore::Accepts(const Animation* part) const {
    if (!AcceptsChanges()) {
        return false;
    }
    // The check against this keeps a sequence from containing itself.
    if (!part || part == this || part->m_bNested || part->m_bKilled || !part->IsFresh()) {
        Log::Write("[Tween] only a tween that has not started and is in no sequence can be placed");
        return false;
    }
    return true;
}

void SequenceCore::Insert(float at, const std::shared_ptr<Animation>& part) {
    if (!Accepts(part.get())) {
        return;
    }
    at = std::max(at, 0.0f);
    part->MarkNested(this);
    // upper_bound lands after parts with an equal start, which keeps ties in placing order.
    auto it = std::upper_bound(m_parts.begin(), m_parts.end(), at,
                               [](float t, const Part& p) { return t < p.start; });
    m_parts.insert(it, Part{at, part});
    m_lastStart = at;
}

void SequenceCore::Append(const std::shared_ptr<Animation>& part) {
    Insert(ComputeDuration(), part);
}

void SequenceCore::Join(const std::shared_ptr<Animation>& part) {
    Insert(m_lastStart, part);
}

void SequenceCore::InsertCallback(float at, std::function<void()> callback) {
    if (!AcceptsChanges()) {
        return;
    }
    at = std::max(at, 0.0f);
    auto it =
        std::upper_bound(m_cues.begin(), m_cues.end(), at, [](float t, const Cue& c) { return t < c.at; });
    m_cues.insert(it, Cue{at, std::move(callback)});
}

void SequenceCore::AppendCallback(std::function<void()> callback) {
    InsertCallback(ComputeDuration(), std::move(callback));
}

void SequenceCore::AppendInterval(float seconds) {
    if (!AcceptsChanges()) {
        return;
    }
    const float end = ComputeDuration();
    // Join lines up with the beginning of the wait, Append with its end: after 2 seconds of
    // content, an interval of 1 makes Join place at 2 and Append at 3.
    m_lastStart = end;
    m_intervalEnd = end + std::max(seconds, 0.0f);
}

void SequenceCore::PrependInterval(float seconds) {
    if (!AcceptsChanges()) {
        return;
    }
    seconds = std::max(seconds, 0.0f);
    // Shifting everything by the same amount keeps both lists sorted, so no new sort is needed.
    for (auto& part : m_parts) {
        part.start += seconds;
    }
    for (auto& cue : m_cues) {
        cue.at += seconds;
    }
    m_intervalEnd += seconds;
    m_lastStart += seconds;
}

void SequenceCore::Begin() {
    m_duration = ComputeDuration();
    m_bodyPosition = 0.0f;
    // Lets a cue at time 0 run in the first render, which otherwise skips cues at its starting
    // position.
    m_bPassBegins = true;
}

void SequenceCore::RestartPass(bool forwards) {
    if (forwards) {
        // Everything goes back to how it started, without running anything of the game.
        MoveParts(0.0f, false, false);
        m_bodyPosition = 0.0f;
        m_bPassBegins = true;
    } else {
        // A backwards pass starts from the end, so parts not reached yet are brought there first,
        // with callbacks off.
        MoveParts(m_duration, true, false);
        m_bodyPosition = m_duration;
        m_bPassBegins = false;
    }
}

void SequenceCore::Render(float bodyPosition, bool runCallbacks) {
    const float from = m_bodyPosition;
    const bool passBegins = m_bPassBegins;
    m_bPassBegins = false;
    const bool forwards = bodyPosition >= from;

    // Stop at every callback on the way, so that each sees the parts as they are at its time.
    if (forwards) {
        for (size_t i = 0; i < m_cues.size(); ++i) {
            const float at = m_cues[i].at;
            // A cue exactly at the starting position was handled by the step that arrived there,
            // unless the pass is just beginning. Going from 1 to 3 with cues at 1, 2 and 3 runs
            // those at 2 and 3, and the next step skips 3.
            if (at < from || (at == from && !passBegins)) {
                continue;
            }
            if (at > bodyPosition) {
                break;
            }
            MoveParts(at, true, runCallbacks);
            m_bodyPosition = at;
            // Moving parts or running a callback can end the sequence, so life is checked after
            // both.
            if (!IsAlive()) {
                return;
            }
            if (runCallbacks) {
                RunCallback(m_cues[i].callback);
                if (!IsAlive()) {
                    return;
                }
            }
        }
    } else {
        for (size_t i = m_cues.size(); i-- > 0;) {
            const float at = m_cues[i].at;
            if (at > from || (at == from && !passBegins)) {
                continue;
            }
            if (at < bodyPosition) {
                break;
            }
            MoveParts(at, false, runCallbacks);
            m_bodyPosition = at;
            if (!IsAlive()) {
                return;
            }
            if (runCallbacks) {
                RunCallback(m_cues[i].callback);
                if (!IsAlive()) {
                    return;
                }
            }
        }
    }
    MoveParts(bodyPosition, forwards, runCallbacks);
    m_bodyPosition = bodyPosition;
}

// Forwards goes in start order and backwards in reverse. Where two parts write the same value, the
// later one wins going forwards and the earlier one has the last word going back.
void SequenceCore::MoveParts(float bodyPosition, bool forwards, bool runCallbacks) {
    auto move = [&](const Part& part) {
        Animation& a = *part.animation;
        if (a.m_bKilled) {
            return;
        }
        if (forwards ? bodyPosition < part.start : a.IsFresh()) {
            return; // not reached yet
        }
        // A part at 2 lasting 1 gets 0.5 at body position 2.5 and 1 at position 5, so a large step
        // still lands it exactly on its end.
        const float local = std::clamp(bodyPosition - part.start, 0.0f, a.TotalDuration());
        // Only a started part can be skipped as already in place; one that has not started still
        // needs its first Goto, even at local time 0.
        if (a.m_bStarted && local == a.m_position) {
            return;
        }
        if (!a.IsAlive()) {
            // Its node has gone: it stops writing, the rest plays on.
            a.m_bKilled = true;
            return;
        }
        a.Goto(local, runCallbacks);
    };
    if (forwards) {
        for (size_t i = 0; i < m_parts.size() && IsAlive(); ++i) {
            move(m_parts[i]);
        }
    } else {
        for (size_t i = m_parts.size(); i-- > 0 && IsAlive();) {
            move(m_parts[i]);
        }
    }
}

} // namespace Quenbrook::TweenDetail
