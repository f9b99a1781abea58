#pragma once

#include "engine/store/SettingsStore.h"

#include <unordered_map>

namespace Quenbrook {

// A store that lives only as long as the object, for tests. It remembers what
// was last saved, so a test can see what a restart of the game would find.
class MemorySettingsStore final : public ISettingsStore {
public:
    void DeleteKey(const std::string& key) override { m_values.erase(key); }
    void DeleteAll() override { m_values.clear(); }
    bool Save() override {
        m_saved = m_values;
        return true;
    }

    // Back to the values of the last Save, as if the game had been killed and restarted.
    void DiscardUnsaved() { m_values = m_saved; }

protected:
    const Value* Find(const std::string& key) const override {
        auto it = m_values.find(key);
        return it != m_values.end() ? &it->second : nullptr;
    }
    void Put(const std::string& key, Value value) override { m_values[key] = std::move(value); }

private:
    std::unordered_map<std::string, Value> m_values;
    std::unordered_map<std::string, Value> m_saved;
};

} // namespace Quenbrook
