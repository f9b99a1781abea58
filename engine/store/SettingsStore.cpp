/*
 * Turns a concrete store's lookup by key into typed reads that fall back to the caller's default.
 */
#include "engine/store/SettingsStore.h"

namespace Quenbrook {

namespace {
template <typename T> T Read(const ISettingsStore::Value* value, const T& defaultValue) {
    if (value == nullptr) {
        return defaultValue;
    }
    // Types are not converted: a key holding the int 3, read by GetFloat with default 0.5, gives
    // 0.5.
    const T* typed = std::get_if<T>(value);
    return typed != nullptr ? *typed : defaultValue;
}
} // namespace

int ISettingsStore::GetInt(const std::string& key, int defaultValue) const {
    return Read(Find(key), defaultValue);
}

float ISettingsStore::GetFloat(const std::string& key, float defaultValue) const {
    return Read(Find(key), defaultValue);
}

std::string ISettingsStore::GetString(const std::string& key, const std::string& defaultValue) const {
    return Read(Find(key), defaultValue);
}

ISettingsStore::ValueType ISettingsStore::TypeOf(const std::string& key) const {
    const Value* value = Find(key);
    if (value == nullptr) {
        return ValueType::None;
    }
    // The indexes follow the order of the alternatives in Value, so reordering those means
    // changing these cases.
    switch (value->index()) {
    case 0:
        return ValueType::Int;
    case 1:
        return ValueType::Float;
    default:
        return ValueType::String;
    }
}

} // namespace Quenbrook
