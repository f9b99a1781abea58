#pragma once

#include <cstddef>
#include <list>
#include <unordered_map>
#include <utility>

namespace Quenbrook {

// A map that forgets its least recently used entries once their total cost passes a budget or
// their number passes a limit. Values are destroyed when they are evicted.
template <typename Key, typename Value, typename Hash = std::hash<Key>> class LruCache {
public:
    LruCache(size_t maxEntries, size_t maxCost) : m_maxEntries(maxEntries), m_maxCost(maxCost) {}

    // The value for the key, now the most recently used; nullptr when absent.
    Value* Get(const Key& key) {
        auto it = m_index.find(key);
        if (it == m_index.end()) {
            return nullptr;
        }
        m_entries.splice(m_entries.begin(), m_entries, it->second);
        return &it->second->value;
    }

    Value& Put(const Key& key, Value value, size_t cost) {
        auto it = m_index.find(key);
        if (it != m_index.end()) {
            m_cost -= it->second->cost;
            m_entries.erase(it->second);
            m_index.erase(it);
        }
        m_entries.push_front(Entry{key, std::move(value), cost});
        m_index.emplace(key, m_entries.begin());
        m_cost += cost;
        // The newest entry stays even when it alone is over the budget.
        while (m_entries.size() > 1 && (m_entries.size() > m_maxEntries || m_cost > m_maxCost)) {
            Entry& oldest = m_entries.back();
            m_cost -= oldest.cost;
            m_index.erase(oldest.key);
            m_entries.pop_back();
        }
        return m_entries.front().value;
    }

    void Clear() {
        m_index.clear();
        m_entries.clear();
        m_cost = 0;
    }
    size_t Size() const { return m_entries.size(); }
    size_t Cost() const { return m_cost; }

private:
    struct Entry {
        Key key;
        Value value;
        size_t cost;
    };
    std::list<Entry> m_entries;
    std::unordered_map<Key, typename std::list<Entry>::iterator, Hash> m_index;
    size_t m_maxEntries;
    size_t m_maxCost;
    size_t m_cost = 0;
};

} // namespace Quenbrook
