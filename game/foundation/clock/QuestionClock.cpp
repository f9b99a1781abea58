#include "game/foundation/clock/QuestionClock.h"

#include <string>

#include "engine/core/Log.h"

namespace Quenbrook {

QuestionClock::QuestionClock() : m_anchor(std::make_shared<QuestionClock*>(this)) {}

QuestionClock::~QuestionClock() {
    Unregister();
}

void QuestionClock::Unregister() {
    if (s_current == this) {
        s_current = nullptr;
    }
}

void QuestionClock::BeginQuestion() {
    m_bStarted = false;
    m_bStopped = false;
    m_bVerdict = false;
}

bool QuestionClock::ClaimVerdict() {
    if (m_bVerdict) {
        Log::Write("[QuestionClock] a second verdict for the same question is ignored");
        return false;
    }
    m_bVerdict = true;
    m_bStopped = true;
    return true;
}

void QuestionClock::RemoveHold() {
    if (m_holds > 0) {
        --m_holds;
    }
}

void QuestionClock::OnPlayPause(const EventParams& param) {
    const bool pause = param && !param->empty() && (*param)[0] != 0;
    const int sender = param && param->size() > 1 ? (*param)[1] : 0;
    std::unique_ptr<ClockHold>& hold = m_senderHolds[sender];
    if (!hold) {
        hold = std::make_unique<ClockHold>("PlayPause sender " + std::to_string(sender));
    }
    // The sender's hold is taken on this clock, whichever scene happens to be current.
    if (pause) {
        hold->TakeOn(this);
    } else {
        hold->Give();
    }
}

void ClockHold::Take() {
    TakeOn(QuestionClock::Current());
}

void ClockHold::TakeOn(QuestionClock* clock) {
    if (m_bHeld) {
        return;
    }
    m_bHeld = true;
    m_clock = clock ? clock->m_anchor : std::weak_ptr<QuestionClock*>();
    if (clock) {
        clock->AddHold();
    }
}

void ClockHold::Give() {
    if (!m_bHeld) {
        Log::Format("[QuestionClock] {} gives back a hold it does not have; ignored", m_owner);
        return;
    }
    GiveIfHeld();
}

void ClockHold::GiveIfHeld() {
    if (!m_bHeld) {
        return;
    }
    m_bHeld = false;
    if (std::shared_ptr<QuestionClock*> clock = m_clock.lock()) {
        (*clock)->RemoveHold();
    }
    m_clock.reset();
}

} // namespace Quenbrook
