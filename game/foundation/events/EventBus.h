#pragma once

#include "game/foundation/events/EventListener.h"
#include "game/foundation/events/EventListenerList.h"

#include <memory>
#include <unordered_map>

namespace Quenbrook {

// Publish/subscribe by integer key: a send calls every listener of its key at once, in
// the sender's call, in registration order. Main thread only; nothing here is locked.
class EventBus {
public:
    EventBus() = default;
    EventBus(const EventBus&) = delete;
    EventBus& operator=(const EventBus&) = delete;

    // False when an equal listener is already registered for the key.
    bool Register(int key, const EventListener& onEvent);
    // Removes the first equal listener of the key, if any; the key keeps its (maybe empty) list.
    void UnRegister(int key, const EventListener& onEvent);
    // False when the key never had a listener; true otherwise, even when all have left.
    bool Send(int key, const EventParams& params);
    void OnRecycled();

    // Listeners registered for the key now (for diagnostics and tests).
    size_t ListenerCount(int key) const;

private:
    struct ListenerWrap {
        EventListenerList mEventList;
    };
    // Shared so that a send keeps the list it walks alive when a listener recycles the bus.
    std::unordered_map<int, std::shared_ptr<ListenerWrap>> mAllListenerMap;
};

} // namespace Quenbrook
