#pragma once

#include "game/foundation/events/EventChannel.h"

namespace Quenbrook {

// Keys of the faith bus. Start and End are bounds and are never sent.
enum class FaithEventEnum : int {
    Start = 0,
    FaithTask = 1,
    End = 999,
};

using OnFaithEvent = EventListener;

// The faith progression's own bus: same behaviour as EnumEventSystem, its own
// listeners, keyed by FaithEventEnum.
class FaithEventManager final : public EventChannel<FaithEventManager> {
    friend class EventChannel<FaithEventManager>;
    FaithEventManager() = default;
};

} // namespace Quenbrook
