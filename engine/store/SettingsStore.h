#pragma once

#include <string>
#include <variant>

namespace Quenbrook {

// The player's save game: a persistent key-value store with an explicit Save.
// Writes are visible to reads at once; only Save makes them durable. A key read
// with another type than it holds reads the caller's default, as the engine
// preferences the game was written against do. Main-loop use only.
class ISettingsStore {
public:
    enum class ValueType { None, Int, Float, String };
    using Value = std::variant<int, float, std::string>;

    virtual ~ISettingsStore() = default;

    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;

    void SetInt(const std::string& key, int value) { Put(key, Value(value)); }
    void SetFloat(const std::string& key, float value) { Put(key, Value(value)); }
    void SetString(const std::string& key, std::string value) { Put(key, Value(std::move(value))); }

    bool HasKey(const std::string& key) const { return Find(key) != nullptr; }
    ValueType TypeOf(const std::string& key) const;

    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;

    // Makes every Set and Delete since the last Save durable before it returns.
    // Returns false (and logs one line) when it could not; the changes then stay
    // pending and the next Save tries again.
    virtual bool Save() = 0;

protected:
    // The live value of a key, or null; valid until the next change to the store.
    virtual const Value* Find(const std::string& key) const = 0;
    virtual void Put(const std::string& key, Value value) = 0;
};

} // namespace Quenbrook
