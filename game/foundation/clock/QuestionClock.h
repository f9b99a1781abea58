#pragma once

#include <map>
#include <memory>

#include "game/foundation/clock/ClockHold.h"
#include "game/foundation/events/EventParams.h"

namespace Quenbrook {

// The countdown of the question being played, as everything that covers play sees it. One rule
// decides whether it runs: only between its start (the end of its entrance) and the verdict, and
// only while nothing holds it. Whatever covers the question takes a hold (ClockHold) when it
// opens and gives it back however it closes; holds are counted, so stoppers may overlap and
// close in any order. A question has at most one verdict, by a tap or by the timeout.
class QuestionClock {
public:
    // The clock of the scene now playing, or null.
    static QuestionClock* Current() { return s_current; }

    QuestionClock(const QuestionClock&) = delete;
    QuestionClock& operator=(const QuestionClock&) = delete;

    bool IsRunning() const { return m_bStarted && !m_bStopped && !IsHeld(); }
    // Held by a stopper, or by what the scene itself knows (the tutorial, the faith panel).
    bool IsHeld() const { return m_holds > 0 || HeldByScene(); }
    int Holds() const { return m_holds; }

    // An answer was tapped: the clock stops for good for this question, even when its entrance
    // has not ended yet.
    void StopForQuestion() { m_bStopped = true; }
    bool IsStoppedForQuestion() const { return m_bStopped; }
    // Asked by whoever is about to deliver this question's verdict: true the first time only.
    // A later claim is refused with a log line, so no question is answered twice.
    bool ClaimVerdict();

    // PlayPause on the event bus: [1] takes and [0] (or nothing) gives back the one hold of its
    // sender. A second element names the sender (PlayPauseSender); without it the senders share
    // one unnamed hold.
    void OnPlayPause(const EventParams& param);

protected:
    QuestionClock();
    ~QuestionClock();

    // Called by the clock itself when its scene starts and ends.
    void Register() { s_current = this; }
    void Unregister();

    // A new question: not started, not stopped, no verdict yet. Holds stay: a dialog still
    // open holds the next question too.
    void BeginQuestion();
    // The entrance has ended: the time runs from now unless an answer came first.
    void StartCounting() { m_bStarted = true; }
    virtual bool HeldByScene() const { return false; }

private:
    friend class ClockHold;
    void AddHold() { ++m_holds; }
    void RemoveHold();

    static inline QuestionClock* s_current = nullptr;
    // What the holds taken on this clock point at; it dies with the clock, so a hold given back
    // after the scene has gone touches nothing.
    std::shared_ptr<QuestionClock*> m_anchor;
    int m_holds = 0;
    bool m_bStarted = false;
    bool m_bStopped = false;
    bool m_bVerdict = false;
    std::map<int, std::unique_ptr<ClockHold>> m_senderHolds;
};

} // namespace Quenbrook
