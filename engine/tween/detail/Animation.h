#pragma once

#include <functional>

#include "engine/core/Scheduler.h"
#include "engine/tween/TweenTypes.h"

namespace Quenbrook {

class Node;

namespace TweenDetail {

// Shared state behind the Tween and Sequence handles: a timeline of delay + body x loops that
// is moved to a position, writing values and running callbacks on the way. The runner moves
// top-level animations by frame time; a sequence moves the animations placed in it.
class Animation {
public:
    virtual ~Animation() = default;
    Animation(const Animation&) = delete;
    Animation& operator=(const Animation&) = delete;

    // Length of one loop, without delay.
    virtual float BodyDuration() const = 0;
    // delay + body x loops; infinite for endless loops.
    float TotalDuration() const;
    // The node the animation writes to, or to one of whose components it writes.
    virtual const Node* TargetNode() const { return nullptr; }

    // Not killed, and neither its target nor its link has died.
    bool IsAlive() const { return !m_bKilled && TargetAlive() && LinkAlive(); }
    // Alive and, when placed in a sequence, that sequence too.
    bool IsActive() const;

    // Moves to a position on the own timeline (delay included). Without callbacks the values are
    // still written but nothing of the game's runs: used for jumps and rewinds.
    void Goto(float position, bool runCallbacks);
    void Advance(float deltaSeconds) { Goto(m_position + deltaSeconds, true); }
    // Jumps to the end values and runs OnComplete, then stops.
    void CompleteNow();
    void Kill(bool complete);

    void SetLink(LifeToken link);
    void SetLoops(int loops, LoopType type);
    // False once it is running: a started animation can no longer go into a sequence.
    bool IsFresh() const { return !m_bStarted && m_position == 0.0f; }
    void MarkNested(const Animation* parent);
    void ClearParent() { m_pParent = nullptr; }

    float m_delay = 0.0f;
    std::function<void()> m_onComplete;
    std::function<void()> m_onUpdate;

    bool m_bKilled = false;
    bool m_bPaused = false;
    bool m_bNested = false;
    bool m_bStarted = false;
    bool m_bCompleted = false;
    float m_position = 0.0f;

protected:
    Animation() = default;

    virtual bool TargetAlive() const { return true; }
    // The delay is over: take start values.
    virtual void Begin() {}
    // Moves within the current loop to a body position in [0, BodyDuration()].
    virtual void Render(float bodyPosition, bool runCallbacks) = 0;
    // A restart loop begins again (forwards) or is re-entered from its end (backwards).
    virtual void RestartPass(bool /*forwards*/) {}

    int m_loops = 1;
    LoopType m_loopType = LoopType::Restart;

private:
    bool LinkAlive() const { return !m_bHasLink || !m_link.expired(); }
    // Loop index and position within that loop for a timeline position past the delay.
    void Locate(float position, int& pass, float& inPass) const;
    float BodyPosition(int pass, float inPass) const;

    LifeToken m_link;
    bool m_bHasLink = false;
    int m_pass = 0;
    const Animation* m_pParent = nullptr;
};

// Runs a callback held by an animation; the callback may replace itself or kill its animation.
inline void RunCallback(const std::function<void()>& callback) {
    if (callback) {
        std::function<void()> copy = callback;
        copy();
    }
}

} // namespace TweenDetail
} // namespace Quenbrook
