#pragma once

#include "game/foundation/events/EventListener.h"

#include <cstddef>
#include <list>

namespace Quenbrook {

// The listeners of one event key, in registration order, walked by a send in a way
// that survives listeners registering and unregistering while they are called.
//
// While a walk is under way a removed listener is only marked and stays linked, so
// the walk's place in the list is never freed under it; the marked entries are dropped
// once the outermost walk of this list has ended. A listener whose owner is gone counts as
// removed: it is never called, and it is dropped when a walk or a change of the list meets it.
class EventListenerList {
public:
    EventListenerList() = default;
    EventListenerList(const EventListenerList&) = delete;
    EventListenerList& operator=(const EventListenerList&) = delete;

    // Listeners whose owner is gone are left out of Contains, RemoveFirst and Count.
    bool Contains(const EventListener& listener) const;
    void PushBack(EventListener listener);
    // Removes the first equal listener; false when there was none.
    bool RemoveFirst(const EventListener& listener);
    void Clear();

    // Calls every listener with (key, params). Each listener is followed by the one
    // that follows it once its call has returned; a listener that was removed during
    // its own call is followed by the one that followed it when the call began, and
    // when there was none the walk ends there, even if listeners were appended
    // meanwhile. Removed listeners are never called, not even the one the walk had
    // remembered as next: a listener that removes itself and its successor sends the
    // walk on to the first listener still registered after them.
    void Walk(int key, const EventParams& params);

    size_t Count() const;
    bool Empty() const { return Count() == 0; }

private:
    struct Entry {
        EventListener listener;
        bool removed = false;
        bool Live() const { return !removed && !listener.OwnerGone(); }
    };
    using Iterator = std::list<Entry>::iterator;

    // The first live entry from `from` on, dropping the orphans it passes.
    Iterator FirstLive(Iterator from);
    void DropOrphans();
    void Remove(Iterator at);
    void EndWalk();

    std::list<Entry> m_entries;
    int m_nWalkDepth = 0;
    bool m_bHasRemoved = false;
};

} // namespace Quenbrook
