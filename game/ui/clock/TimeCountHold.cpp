#include "game/ui/clock/TimeCountHold.h"

#include "game/ui/clock/QuestionClock.h"

namespace Quenbrook {

void TimeCountHold::OnEnable() {
    if (QuestionClock* clock = QuestionClock::Current()) {
        clock->SetTimeStatus(false);
    }
}

void TimeCountHold::OnDisable() {
    if (QuestionClock* clock = QuestionClock::Current()) {
        clock->SetTimeStatus(true);
    }
}

} // namespace Quenbrook
