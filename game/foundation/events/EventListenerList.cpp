#include "game/foundation/events/EventListenerList.h"

#include <algorithm>
#include <utility>

namespace Quenbrook {

bool EventListenerList::Contains(const EventListener& listener) const {
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&](const Entry& entry) { return entry.Live() && entry.listener == listener; });
}

void EventListenerList::PushBack(EventListener listener) {
    DropOrphans();
    m_entries.push_back(Entry{std::move(listener)});
}

bool EventListenerList::RemoveFirst(const EventListener& listener) {
    DropOrphans();
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        if (it->Live() && it->listener == listener) {
            Remove(it);
            return true;
        }
    }
    return false;
}

void EventListenerList::Clear() {
    if (m_nWalkDepth == 0) {
        m_entries.clear();
        return;
    }
    for (Entry& entry : m_entries) {
        entry.removed = true;
    }
    m_bHasRemoved = true;
}

size_t EventListenerList::Count() const {
    return static_cast<size_t>(
        std::count_if(m_entries.begin(), m_entries.end(), [](const Entry& entry) { return entry.Live(); }));
}

EventListenerList::Iterator EventListenerList::FirstLive(Iterator from) {
    while (from != m_entries.end() && !from->Live()) {
        if (!from->removed) {
            // Only ever inside a walk, so this marks rather than unlinks.
            Remove(from++);
            continue;
        }
        ++from;
    }
    return from;
}

void EventListenerList::DropOrphans() {
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        auto at = it++;
        if (!at->removed && at->listener.OwnerGone()) {
            Remove(at);
        }
    }
}

void EventListenerList::Remove(Iterator at) {
    if (m_nWalkDepth == 0) {
        m_entries.erase(at);
        return;
    }
    at->removed = true;
    m_bHasRemoved = true;
}

void EventListenerList::EndWalk() {
    if (--m_nWalkDepth == 0 && m_bHasRemoved) {
        m_entries.remove_if([](const Entry& entry) { return entry.removed; });
        m_bHasRemoved = false;
    }
}

void EventListenerList::Walk(int key, const EventParams& params) {
    // A listener may throw; the bus does not catch it, but the list must still be
    // tidied when the walk is left that way.
    struct WalkScope {
        EventListenerList& list;
        explicit WalkScope(EventListenerList& owner) : list(owner) { ++list.m_nWalkDepth; }
        ~WalkScope() { list.EndWalk(); }
        WalkScope(const WalkScope&) = delete;
        WalkScope& operator=(const WalkScope&) = delete;
    } scope(*this);

    Iterator current = FirstLive(m_entries.begin());
    while (current != m_entries.end()) {
        const Iterator followedAtStart = FirstLive(std::next(current));
        current->listener(key, params);
        if (current->Live()) {
            current = FirstLive(std::next(current));
            continue;
        }
        if (!current->removed) {
            Remove(current); // its owner went in its own call: as if it had unregistered itself
        }
        current = FirstLive(followedAtStart);
    }
}

} // namespace Quenbrook
