#pragma once

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/store/SettingsStore.h"
#include "game/services/MirroredKeys.h"

namespace Quenbrook {

// What a write does once the value is in the store.
enum class SaveMode {
    None,          // durable with the next save of the store
    Save,          // saved at once
    SaveAndMirror, // saved at once and handed on to the cloud save
    Mirror,        // handed on to the cloud save; durable with the next save
};

// The values an int of the save game may take. The store holds whatever was written to it (an
// edited save, a restored cloud value), so a read clamps into this range: a count never reads
// negative however it was stored.
struct IntRange {
    int lowest = std::numeric_limits<int>::min();
    int highest = std::numeric_limits<int>::max();
};
inline constexpr IntRange kCount{0, std::numeric_limits<int>::max()};

// One value of the save game: its key, its type, the value a fresh install reads, what a write
// does and, for an int, the range a read keeps to. Ints and texts are stored as they are; a bool is
// stored as 1 or 0, and only 1 reads true. A mirrored value enters its key in MirroredKeys when it
// is made.
template <typename T> struct StoredValue {
    static_assert(std::is_same_v<T, int> || std::is_same_v<T, bool> || std::is_same_v<T, std::string>,
                  "the save game holds ints, bools and texts");
    using Default = std::conditional_t<std::is_same_v<T, std::string>, const char*, T>;
    struct NoRange {};
    using Range = std::conditional_t<std::is_same_v<T, int>, IntRange, NoRange>;

    StoredValue(std::string key_, Default def_, SaveMode mode_, Range range_ = {})
        : key(std::move(key_)), def(def_), mode(mode_), range(range_) {
        if (mode == SaveMode::Mirror || mode == SaveMode::SaveAndMirror) {
            MirroredKeys::Add(key, std::is_same_v<T, std::string> ? MirroredType::Text : MirroredType::Int);
        }
    }

    std::string key;
    Default def;
    SaveMode mode;
    [[no_unique_address]] Range range{};
};

// The one reader and writer of StoredValues over a settings store. A mirrored write is handed to
// the mirror action with the value as it was stored (a bool as its int).
class StoredValues {
public:
    using Mirror = std::function<void(const std::string& key, const ISettingsStore::Value& value)>;

    StoredValues(ISettingsStore& store, Mirror mirror) : m_store(store), m_mirror(std::move(mirror)) {}

    template <typename T> T Read(const StoredValue<T>& value) const { return Read(value, T(value.def)); }

    // The same with a default that is known only at run time.
    template <typename T> T Read(const StoredValue<T>& value, const T& def) const {
        if constexpr (std::is_same_v<T, bool>) {
            return m_store.GetInt(value.key, def ? 1 : 0) == 1;
        } else if constexpr (std::is_same_v<T, int>) {
            return std::clamp(m_store.GetInt(value.key, def), value.range.lowest, value.range.highest);
        } else {
            return m_store.GetString(value.key, def);
        }
    }

    // Writes between BeginBatch and the matching EndBatch that would save at once wait for one save
    // at the end, so values that belong together (a payment and the progress it pays for) are
    // durable together or not at all. Batches nest; the outermost end saves.
    void BeginBatch() { ++m_batchDepth; }
    void EndBatch() {
        if (m_batchDepth > 0 && --m_batchDepth == 0 && m_savePending) {
            m_savePending = false;
            m_store.Save();
        }
    }

    // Saves the store now, or at the end of the open batch: what another reader of the same store
    // wrote joins the values this one holds back.
    void Save() {
        if (m_batchDepth > 0) {
            m_savePending = true;
        } else {
            m_store.Save();
        }
    }

    template <typename T> void Write(const StoredValue<T>& value, const T& v) {
        ISettingsStore::Value stored;
        if constexpr (std::is_same_v<T, bool>) {
            stored = v ? 1 : 0;
        } else {
            stored = v;
        }
        if (const std::string* text = std::get_if<std::string>(&stored)) {
            m_store.SetString(value.key, *text);
        } else {
            m_store.SetInt(value.key, std::get<int>(stored));
        }
        Finish(value.key, stored, value.mode);
    }

private:
    void Finish(const std::string& key, const ISettingsStore::Value& stored, SaveMode mode) {
        if (mode == SaveMode::Save || mode == SaveMode::SaveAndMirror) {
            Save();
        }
        if ((mode == SaveMode::Mirror || mode == SaveMode::SaveAndMirror) && m_mirror) {
            m_mirror(key, stored);
        }
    }

    ISettingsStore& m_store;
    Mirror m_mirror;
    int m_batchDepth = 0;
    bool m_savePending = false;
};

} // namespace Quenbrook
