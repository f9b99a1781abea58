#include "engine/tween/detail/Animation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"

namespace Quenbrook::TweenDetail {

namespace {
// Frame times summed in float fall a hair short of a duration; that hair must not cost a frame.
constexpr float kSnap = 1e-5f;
// Endless loops fold their position back now and then so that float time keeps its precision.
constexpr int kFoldPasses = 1024;
} // namespace

float Animation::TotalDuration() const {
    if (m_loops < 0) {
        return std::numeric_limits<float>::infinity();
    }
    return m_delay + BodyDuration() * static_cast<float>(m_loops);
}

bool Animation::IsActive() const {
    if (!IsAlive()) {
        return false;
    }
    if (m_bNested) {
        return m_pParent && m_pParent->IsActive();
    }
    return true;
}

void Animation::SetLink(LifeToken link) {
    m_bHasLink = HasOwner(link);
    m_link = std::move(link);
}

void Animation::SetLoops(int loops, LoopType type) {
    m_loopType = type;
    m_loops = loops == 0 ? 1 : std::max(loops, -1);
    if (m_bNested && m_loops < 0) {
        Log::Write("[Tween] endless loops inside a sequence play once");
        m_loops = 1;
    }
}

void Animation::MarkNested(const Animation* parent) {
    m_bNested = true;
    m_pParent = parent;
    if (m_loops < 0) {
        Log::Write("[Tween] endless loops inside a sequence play once");
        m_loops = 1;
    }
}

void Animation::Locate(float position, int& pass, float& inPass) const {
    const float body = BodyDuration();
    const float sinceStart = position - m_delay;
    if (body <= 0.0f) {
        pass = m_loops < 0 ? 0 : m_loops - 1;
        inPass = 0.0f;
        return;
    }
    pass = static_cast<int>(std::floor(sinceStart / body));
    inPass = sinceStart - static_cast<float>(pass) * body;
    if (pass > 0 && inPass <= 0.0f) {
        // On a loop boundary the loop that ends wins: its end values show, its last callbacks run.
        --pass;
        inPass = body;
    }
    if (m_loops >= 0 && pass >= m_loops) {
        pass = m_loops - 1;
        inPass = body;
    }
    pass = std::max(pass, 0);
    inPass = std::clamp(inPass, 0.0f, body);
}

float Animation::BodyPosition(int pass, float inPass) const {
    if (m_loopType == LoopType::Yoyo && pass % 2 == 1) {
        return BodyDuration() - inPass;
    }
    return inPass;
}

void Animation::Goto(float position, bool runCallbacks) {
    if (m_bKilled) {
        return;
    }
    const float body = BodyDuration();
    const float total = TotalDuration();
    position = std::max(position, 0.0f);
    if (m_loops >= 0 && position > total - kSnap) {
        position = total;
    }
    const bool forwards = position >= m_position;
    m_position = position;

    if (!m_bStarted) {
        if (position < m_delay) {
            return;
        }
        // Start values are what the target shows now, after the delay, not when it was made.
        m_bStarted = true;
        m_pass = 0;
        Begin();
        if (!IsAlive()) {
            return;
        }
    }

    int passTo = 0;
    float inTo = 0.0f;
    if (position >= m_delay) {
        Locate(position, passTo, inTo);
    }
    if (forwards) {
        for (;;) {
            const bool last = m_pass >= passTo;
            Render(BodyPosition(m_pass, last ? inTo : body), runCallbacks);
            if (!IsAlive() || last) {
                break;
            }
            ++m_pass;
            if (m_loopType == LoopType::Restart) {
                RestartPass(true);
            }
        }
    } else {
        for (;;) {
            const bool last = m_pass <= passTo;
            Render(BodyPosition(m_pass, last ? inTo : 0.0f), runCallbacks);
            if (!IsAlive() || last) {
                break;
            }
            --m_pass;
            if (m_loopType == LoopType::Restart) {
                RestartPass(false);
            }
        }
    }
    if (!IsAlive()) {
        return;
    }

    if (runCallbacks) {
        RunCallback(m_onUpdate);
        if (!IsAlive()) {
            return;
        }
    }
    if (m_loops >= 0 && position >= total) {
        if (!m_bCompleted) {
            m_bCompleted = true;
            if (runCallbacks) {
                RunCallback(m_onComplete);
                if (!m_bNested) {
                    m_bKilled = true;
                }
            }
        }
    } else {
        m_bCompleted = false;
    }
    if (m_loops < 0 && m_pass >= kFoldPasses) {
        const int whole = m_pass - m_pass % 2; // an even count keeps yoyo direction
        m_pass -= whole;
        m_position -= static_cast<float>(whole) * body;
    }
}

void Animation::CompleteNow() {
    if (m_bKilled) {
        return;
    }
    if (!IsAlive() || m_bNested) {
        // A sequence owns the timeline of what is in it: completing a part of it only stops it.
        m_bKilled = true;
        return;
    }
    float end = TotalDuration();
    if (m_loops < 0) {
        // Endless: the end of the loop it is in.
        int pass = 0;
        float inPass = 0.0f;
        if (m_position >= m_delay) {
            Locate(m_position, pass, inPass);
        }
        end = m_delay + BodyDuration() * static_cast<float>(pass + 1);
    }
    Goto(end, false);
    if (!IsAlive()) {
        m_bKilled = true;
        return;
    }
    m_bCompleted = true;
    RunCallback(m_onComplete);
    m_bKilled = true;
}

void Animation::Kill(bool complete) {
    if (complete) {
        CompleteNow();
    }
    m_bKilled = true;
}

} // namespace Quenbrook::TweenDetail
