#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Quenbrook {

// An owner's life: the entry is dropped unrun once the owner is gone.
using LifeToken = std::weak_ptr<const void>;

// A default token means "no owner"; an owner that is already gone still counts as given, so what
// it owns is dropped rather than run.
inline bool HasOwner(const LifeToken& owner) {
    LifeToken none;
    return owner.owner_before(none) || none.owner_before(owner);
}

// Timed waits on the main loop. Callbacks run inside Update, in the order they
// fall due; a callback may schedule or cancel other entries, which takes effect
// at once (a cancelled entry never runs, a new one is first advanced next frame).
class Scheduler {
public:
    using Handle = uint64_t;

    Handle Schedule(float delaySeconds, std::function<void()> callback);
    Handle Schedule(float delaySeconds, std::function<void()> callback, LifeToken owner);
    // Runs every interval seconds until cancelled or the owner is gone.
    Handle ScheduleRepeating(float intervalSeconds, std::function<void()> callback, LifeToken owner = {});

    void Cancel(Handle handle);
    bool IsPending(Handle handle) const;
    void CancelAll() { m_entries.clear(); }
    size_t PendingCount() const { return m_entries.size(); }

    void Update(float deltaSeconds);

private:
    struct Entry {
        Handle handle;
        float remaining;
        float interval; // > 0 for repeating entries
        std::function<void()> callback;
        LifeToken owner;
        bool hasOwner;
    };
    Entry* Find(Handle handle);

    std::vector<Entry> m_entries;
    Handle m_nextHandle = 1;
};

} // namespace Quenbrook
