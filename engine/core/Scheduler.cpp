/*
 * Keeps timed callbacks in one list and runs the due ones from Update. Each entry is known by a
 * handle that counts upwards and is looked up afresh before use, because a callback may add or
 * remove entries and so move the list's storage. Update counts down first, then drops ownerless
 * leftovers, then sorts and runs what is due.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

namespace Quenbrook {

Scheduler::Handle Scheduler::Schedule(float delaySeconds, std::function<void()> callback) {
    Handle h = m_nextHandle++;
    m_entries.push_back({h, delaySeconds, 0.0f, std::move(callback), {}, false});
    return h;
}

Scheduler::Handle Scheduler::Schedule(float delaySeconds, std::function<void()> callback, LifeToken owner) {
    Handle h = m_nextHandle++;
    m_entries.push_back({h, delaySeconds, 0.0f, std::move(callback), std::move(owner), true});
    return h;
}

Scheduler::Handle Scheduler::ScheduleRepeating(float intervalSeconds, std::function<void()> callback,
                                               LifeToken owner) {
    Handle h = m_nextHandle++;
    bool hasOwner = HasOwner(owner);
    // An interval of zero would mark the entry as a single run, so it is raised to a small
    // positive one.
    float interval = std::max(intervalSeconds, 1e-4f);
    m_entries.push_back({h, interval, interval, std::move(callback), std::move(owner), hasOwner});
    return h;
}

Scheduler::Entry* Scheduler::Find(Handle handle) {
    auto it =
        std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.handle == handle; });
    return it == m_entries.end() ? nullptr : &*it;
}

void Scheduler::Cancel(Handle handle) {
    std::erase_if(m_entries, [&](const Entry& e) { return e.handle == handle; });
}

bool Scheduler::IsPending(Handle handle) const {
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&](const Entry& e) { return e.handle == handle; });
}

void Scheduler::Update(float deltaSeconds) {
    // Advance what exists now; entries added by callbacks wait for the next frame.
    std::vector<Handle> current;
    current.reserve(m_entries.size());
    for (auto& e : m_entries) {
        e.remaining -= deltaSeconds;
        current.push_back(e.handle);
    }
    std::erase_if(m_entries, [](const Entry& e) { return e.hasOwner && e.owner.expired(); });

    // Due entries run in the order they fell due, ties in the order they were made.
    std::vector<std::pair<float, Handle>> due;
    for (Handle h : current) {
        // The small margin lets a wait that float rounding leaves just above zero run this frame.
        if (Entry* e = Find(h); e && e->remaining <= 1e-6f) {
            due.emplace_back(e->remaining, h);
        }
    }
    std::stable_sort(due.begin(), due.end(), [](auto& a, auto& b) { return a.first < b.first; });

    for (auto& [when, h] : due) {
        Entry* e = Find(h);
        // An earlier callback in this pass may have cancelled the entry or ended its owner.
        if (!e || (e->hasOwner && e->owner.expired())) {
            continue;
        }
        std::function<void()> callback;
        if (e->interval > 0.0f) {
            // Keep the cadence even when a frame is late.
            e->remaining += e->interval;
            // With interval 0.5, a remainder of -0.1 becomes 0.4; -0.7 would become -0.2, so it
            // restarts at 0.5 and the missed runs are skipped.
            if (e->remaining <= 0.0f) {
                e->remaining = e->interval;
            }
            // Copied, since the callback may cancel its own entry and destroy the stored function
            // while it runs.
            callback = e->callback;
        } else {
            callback = std::move(e->callback);
            // Removed before the call, so a single-run callback already finds its own handle no
            // longer pending.
            Cancel(h);
        }
        callback();
    }
}

} // namespace Quenbrook
