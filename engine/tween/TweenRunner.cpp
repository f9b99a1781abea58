#include "engine/tween/TweenRunner.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/tween/detail/Animation.h"

namespace Quenbrook {

namespace {
TweenRunner* g_current = nullptr;
}

TweenRunner::TweenRunner() {
    g_current = this;
}

TweenRunner::~TweenRunner() {
    // Handles may outlive the runner; they must read as inactive, not run on.
    for (auto& a : m_animations) {
        a->m_bKilled = true;
    }
    if (g_current == this) {
        g_current = nullptr;
    }
}

TweenRunner* TweenRunner::Current() {
    return g_current;
}

void TweenRunner::Add(std::shared_ptr<TweenDetail::Animation> animation) {
    if (animation) {
        m_animations.push_back(std::move(animation));
    }
}

void TweenRunner::Update(float deltaSeconds) {
    if (m_bUpdating) {
        Log::Write("[TweenRunner] Update called from inside a tween callback; ignored");
        return;
    }
    // Time does not run backwards here; a sequence only plays in reverse through its own loops.
    deltaSeconds = std::max(deltaSeconds, 0.0f);
    m_bUpdating = true;
    ++m_walkDepth;
    // Only what exists now is moved; callbacks may append, so go by index and fetch each time.
    const size_t count = m_animations.size();
    for (size_t i = 0; i < count; ++i) {
        TweenDetail::Animation* a = m_animations[i].get();
        if (a->m_bKilled || a->m_bNested) {
            continue;
        }
        if (!a->IsAlive()) {
            // Its node has gone: dropped without a word, and without touching it.
            a->m_bKilled = true;
            continue;
        }
        if (!a->m_bPaused) {
            a->Advance(deltaSeconds);
        }
    }
    m_bUpdating = false;
    --m_walkDepth;
    Sweep();
}

void TweenRunner::Sweep() {
    // While a walk is under way the list keeps its shape; the outermost walk tidies up.
    if (m_walkDepth > 0) {
        return;
    }
    std::erase_if(m_animations, [](const std::shared_ptr<TweenDetail::Animation>& a) {
        return a->m_bKilled || a->m_bNested;
    });
}

void TweenRunner::KillAll() {
    for (auto& a : m_animations) {
        if (!a->m_bNested) {
            a->m_bKilled = true;
        }
    }
    Sweep();
}

void TweenRunner::Kill(const Node& node, bool complete) {
    // Completing runs callbacks, which may add tweens: those are not this call's business.
    ++m_walkDepth;
    const size_t count = m_animations.size();
    for (size_t i = 0; i < count; ++i) {
        TweenDetail::Animation* a = m_animations[i].get();
        if (!a->m_bNested && !a->m_bKilled && a->TargetNode() == &node) {
            a->Kill(complete);
        }
    }
    --m_walkDepth;
    Sweep();
}

size_t TweenRunner::ActiveCount() const {
    return static_cast<size_t>(std::count_if(m_animations.begin(), m_animations.end(),
                                             [](const auto& a) { return !a->m_bNested && a->IsAlive(); }));
}

} // namespace Quenbrook
