/*
 * Checks typed values that carry their own key, default and save mode, read and written through
 * StoredValues over a settings store in memory. A write can be read back at once in every mode;
 * the mode decides whether it survives the loss of unsaved data and whether the mirror callback
 * receives it. The second test uses SaveMode::None and no mirror, leaving only defaults and
 * conversions in play.
 */
#include "game/foundation/store/StoredValue.h"

#include <gtest/gtest.h>

#include "engine/store/MemorySettingsStore.h"

namespace Quenbrook {
namespace {

struct Mirrored {
    std::string key;
    ISettingsStore::Value value;
};

TEST(StoredValues, EachSaveModeSavesAndMirrorsAsItSays) {
    struct Case {
        SaveMode mode;
        bool durable;
        bool mirrored;
    };
    const Case cases[] = {
        {SaveMode::None, false, false},
        {SaveMode::Save, true, false},
        {SaveMode::SaveAndMirror, true, true},
        {SaveMode::Mirror, false, true},
    };
    for (const Case& c : cases) {
        MemorySettingsStore store;
        std::vector<Mirrored> mirror;
        StoredValues values(store, [&](const std::string& key, const ISettingsStore::Value& value) {
            mirror.push_back({key, value});
        });
        // The default is the opposite of what is written, so a lost write reads differently from a
        // kept one.
        const StoredValue<bool> flag{"flag", false, c.mode};
        values.Write(flag, true);
        EXPECT_TRUE(values.Read(flag));
        // Drops whatever was not saved: Save and SaveAndMirror still read true afterwards, None
        // and Mirror fall back to false.
        store.DiscardUnsaved();
        EXPECT_EQ(values.Read(flag), c.durable) << static_cast<int>(c.mode);
        ASSERT_EQ(mirror.size(), c.mirrored ? 1u : 0u) << static_cast<int>(c.mode);
        if (c.mirrored) {
            EXPECT_EQ(mirror[0].key, "flag");
            EXPECT_EQ(mirror[0].value, ISettingsStore::Value(1)); // a bool travels as its stored int
        }
    }
}

TEST(StoredValues, ReadsDefaultsAndStoresBoolsAsOneOrZero) {
    MemorySettingsStore store;
    StoredValues values(store, nullptr);
    const StoredValue<int> count{"count", 3, SaveMode::None};
    const StoredValue<bool> flag{"flag", false, SaveMode::None};
    const StoredValue<std::string> day{"day", "", SaveMode::None};
    EXPECT_EQ(values.Read(count), 3);
    EXPECT_FALSE(values.Read(flag));
    EXPECT_EQ(values.Read(day), "");
    // A default given at the call takes the place of the declared one when nothing is stored.
    EXPECT_EQ(values.Read(day, std::string("today")), "today");

    values.Write(flag, true);
    EXPECT_EQ(store.GetInt("flag"), 1);
    values.Write(flag, false);
    EXPECT_EQ(store.GetInt("flag"), 0);
    store.SetInt("flag", 2);
    EXPECT_FALSE(values.Read(flag)); // only 1 reads true
    values.Write(day, std::string("2026-12-23 00:00:00"));
    EXPECT_EQ(store.GetString("day"), "2026-12-23 00:00:00");
    store.SetString("count", "three");
    EXPECT_EQ(values.Read(count), 3); // another type reads the default
}

} // namespace
} // namespace Quenbrook
