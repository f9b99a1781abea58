#include "game/level/timer/TimeCountHold.h"

#include "game/level/timer/TimeCount.h"

namespace Quenbrook {

void TimeCountHold::OnEnable() {
    if (TimeCount::instance) {
        TimeCount::instance->SetTimeStatus(false);
    }
}

void TimeCountHold::OnDisable() {
    if (TimeCount::instance) {
        TimeCount::instance->SetTimeStatus(true);
    }
}

} // namespace Quenbrook
