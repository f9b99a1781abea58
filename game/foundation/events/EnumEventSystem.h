#pragma once

#include "game/foundation/events/EnumEvent.h"
#include "game/foundation/events/EventChannel.h"

namespace Quenbrook {

using OnEvent = EventListener;

// The game's event bus: managers announce, panels that are on screen listen. Keys are
// EnumEvent and TaskEvent members.
class EnumEventSystem final : public EventChannel<EnumEventSystem> {
    friend class EventChannel<EnumEventSystem>;
    EnumEventSystem() = default;
};

} // namespace Quenbrook
