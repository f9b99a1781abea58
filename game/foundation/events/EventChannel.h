#pragma once

#include "game/foundation/events/EventBus.h"
#include "game/foundation/events/EventParams.h"

#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace Quenbrook {

// A process-wide event bus reached through static operations that take any key
// enumeration (or an int). Each channel class derives from EventChannel<itself> and
// so gets its own instance and its own listeners.
template <typename Channel> class EventChannel : public EventBus {
public:
    // The creation is the one thing guarded: the bus itself is main-thread only.
    static Channel& Instance() {
        std::lock_guard<std::mutex> lock(mLock);
        if (!mInstance) {
            mInstance.reset(new Channel());
        }
        return *mInstance;
    }

    // Ends the instance so that the next use starts from an empty bus; the App does
    // this when its world ends, and tests between cases.
    static void DestroyInstance() {
        std::unique_ptr<Channel> ending;
        {
            std::lock_guard<std::mutex> lock(mLock);
            ending = std::move(mInstance);
        }
    }

    template <EventValue Key> static bool RegisterEvent(Key key, const EventListener& onEvent) {
        return Instance().Register(EventInt(key), onEvent);
    }

    template <EventValue Key> static void UnRegisterEvent(Key key, const EventListener& onEvent) {
        Instance().UnRegister(EventInt(key), onEvent);
    }

    template <EventValue Key> static bool SendEvent(Key key) {
        return Instance().Send(EventInt(key), std::nullopt);
    }

    template <EventValue Key, EventValue Value> static bool SendEvent(Key key, Value val) {
        return Instance().Send(EventInt(key), std::vector<int>{EventInt(val)});
    }

    template <EventValue Key> static bool SendEvent(Key key, const EventParams& params) {
        return Instance().Send(EventInt(key), params);
    }

    template <EventValue Key> static bool SendEvent(Key key, std::vector<int> params) {
        return Instance().Send(EventInt(key), EventParams(std::move(params)));
    }

protected:
    EventChannel() = default;

private:
    static inline std::unique_ptr<Channel> mInstance;
    static inline std::mutex mLock;
};

} // namespace Quenbrook
