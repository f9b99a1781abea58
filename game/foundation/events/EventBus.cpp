#include "game/foundation/events/EventBus.h"

namespace Quenbrook {

bool EventBus::Register(int key, const EventListener& onEvent) {
    std::shared_ptr<ListenerWrap>& wrap = mAllListenerMap[key];
    if (!wrap) {
        wrap = std::make_shared<ListenerWrap>();
    }
    if (wrap->mEventList.Contains(onEvent)) {
        return false;
    }
    wrap->mEventList.PushBack(onEvent);
    return true;
}

void EventBus::UnRegister(int key, const EventListener& onEvent) {
    auto it = mAllListenerMap.find(key);
    if (it != mAllListenerMap.end()) {
        it->second->mEventList.RemoveFirst(onEvent);
    }
}

bool EventBus::Send(int key, const EventParams& params) {
    auto it = mAllListenerMap.find(key);
    if (it == mAllListenerMap.end()) {
        return false;
    }
    const std::shared_ptr<ListenerWrap> wrap = it->second;
    wrap->mEventList.Walk(key, params);
    return true;
}

void EventBus::OnRecycled() {
    // A send under way stops calling the listeners it has not reached yet.
    for (auto& [key, wrap] : mAllListenerMap) {
        wrap->mEventList.Clear();
    }
    mAllListenerMap.clear();
}

size_t EventBus::ListenerCount(int key) const {
    auto it = mAllListenerMap.find(key);
    return it == mAllListenerMap.end() ? 0 : it->second->mEventList.Count();
}

} // namespace Quenbrook
