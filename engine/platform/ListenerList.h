#pragma once

#include "engine/core/Scheduler.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace Quenbrook {

// Listeners called in the order they were added. A listener may add or remove
// listeners while it is being notified: removed ones are not called any more,
// added ones first hear the next notification. One whose owner is gone is dropped.
template <typename Arg> class ListenerList {
public:
    using Listener = std::function<void(Arg)>;

    int Add(Listener listener, LifeToken owner) {
        bool hasOwner = HasOwner(owner);
        int id = m_nextId++;
        m_entries.push_back({id, std::move(listener), std::move(owner), hasOwner});
        return id;
    }

    void Remove(int id) {
        std::erase_if(m_entries, [id](const Entry& e) { return e.id == id; });
    }

    void Notify(Arg value) {
        std::vector<int> ids;
        ids.reserve(m_entries.size());
        for (const Entry& e : m_entries) {
            ids.push_back(e.id);
        }
        for (int id : ids) {
            auto it =
                std::find_if(m_entries.begin(), m_entries.end(), [id](const Entry& e) { return e.id == id; });
            if (it == m_entries.end()) {
                continue;
            }
            if (it->hasOwner && it->owner.expired()) {
                m_entries.erase(it);
                continue;
            }
            Listener listener = it->listener; // the entry may go away while it runs
            listener(value);
        }
    }

    size_t Count() const { return m_entries.size(); }

private:
    struct Entry {
        int id;
        Listener listener;
        LifeToken owner;
        bool hasOwner;
    };
    std::vector<Entry> m_entries;
    int m_nextId = 1;
};

} // namespace Quenbrook
