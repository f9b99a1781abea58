/*
 * Holds an in-memory and an SQLite settings store to the same behaviour through ISettingsStore. A
 * StoreKind says how to make a store and how to reopen it, and the fixture makes one for each test
 * in its own temporary folder. The tests set values, read them back, save, reopen and read again:
 * changes show at once, but only what was there at the last Save comes back.
 */
#include "engine/store/MemorySettingsStore.h"
#include "engine/store/SqliteSettingsStore.h"
#include "tests/engine/store/StoreTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

namespace Quenbrook {
namespace {

using ValueType = ISettingsStore::ValueType;

// Both stores run the same contract. "Reopen" is what a restart of the game sees.
struct StoreKind {
    const char* name;
    std::function<std::unique_ptr<ISettingsStore>(const std::filesystem::path& dir)> make;
    std::function<void(std::unique_ptr<ISettingsStore>& store, const std::filesystem::path& dir)> reopen;
};

StoreKind MemoryKind() {
    return {"Memory", [](const std::filesystem::path&) { return std::make_unique<MemorySettingsStore>(); },
            [](std::unique_ptr<ISettingsStore>& store, const std::filesystem::path&) {
                // Saved values live in the object itself, so a new store would lose them too.
                // Reopening therefore keeps the object and drops what was not saved. The cast
                // holds because make above builds this very type.
                static_cast<MemorySettingsStore&>(*store).DiscardUnsaved();
            }};
}

StoreKind SqliteKind() {
    auto make = [](const std::filesystem::path& dir) {
        return std::make_unique<SqliteSettingsStore>(dir / "settings.db");
    };
    // The lambda takes make by value, since the local one is gone once SqliteKind returns.
    return {"Sqlite", make, [make](std::unique_ptr<ISettingsStore>& store, const std::filesystem::path& dir) {
                // The old store goes before the new one opens the same file, so two are never open
                // on it at once.
                store.reset();
                store = make(dir);
            }};
}

class SettingsStoreContract : public testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override { m_store = GetParam().make(m_dir.Path()); }
    // May replace the store object, so a reference taken from m_store before this call must not be
    // used after it.
    void Reopen() { GetParam().reopen(m_store, m_dir.Path()); }

    // Declared before the store so that it is destroyed after it: the store is gone before its
    // folder object.
    StoreTest::TempDir m_dir;
    std::unique_ptr<ISettingsStore> m_store;
};

// What each getter should answer for one key. Where the stored type differs from the getter's,
// that is the default ExpectReads passes: -7, -7.5 or "dflt".
struct ReadCase {
    const char* key;
    ValueType type;
    int asInt;
    float asFloat;
    std::string asString;
};

void ExpectReads(const ISettingsStore& store, const ReadCase& c, const char* when) {
    SCOPED_TRACE(std::string(c.key) + " " + when);
    EXPECT_EQ(store.TypeOf(c.key), c.type);
    EXPECT_EQ(store.HasKey(c.key), c.type != ValueType::None);
    EXPECT_EQ(store.GetInt(c.key, -7), c.asInt);
    float f = store.GetFloat(c.key, -7.5f);
    // NaN never equals itself, so it needs its own check.
    if (std::isnan(c.asFloat)) {
        EXPECT_TRUE(std::isnan(f));
    } else {
        EXPECT_EQ(f, c.asFloat);
        // -0.0f == 0.0f is true, so only the sign bit tells whether a negative zero kept its sign.
        EXPECT_EQ(std::signbit(f), std::signbit(c.asFloat));
    }
    EXPECT_EQ(store.GetString(c.key, "dflt"), c.asString);
}

TEST_P(SettingsStoreContract, ReadsTheStoredTypeAndTheDefaultForAnyOther) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const float tiny = std::numeric_limits<float>::denorm_min();
    // The length is given because a plain C string would end at the NUL, after 5 of the 10 bytes.
    const std::string odd("caf\xC3\xA9\0tail", 10);

    ISettingsStore& s = *m_store;
    s.SetInt("int", 42);
    s.SetInt("intMin", std::numeric_limits<int>::min());
    s.SetInt("intMax", std::numeric_limits<int>::max());
    s.SetFloat("float", 0.1f);
    s.SetFloat("negZero", -0.0f);
    s.SetFloat("inf", -inf);
    s.SetFloat("tiny", tiny);
    // SQLite stores a NaN bound as a double as NULL, so this value tests more than the other
    // floats do.
    s.SetFloat("nan", nan);
    s.SetString("string", "Quenbrook");
    s.SetString("empty", "");
    s.SetString("odd", odd);
    s.SetString(odd, "key with a NUL");
    // Setting the key again with another type replaces the type as well, so GetInt answers its
    // default afterwards and not 5.
    s.SetInt("retyped", 5);
    s.SetString("retyped", "now text");

    const std::vector<ReadCase> cases = {
        {"int", ValueType::Int, 42, -7.5f, "dflt"},
        {"intMin", ValueType::Int, std::numeric_limits<int>::min(), -7.5f, "dflt"},
        {"intMax", ValueType::Int, std::numeric_limits<int>::max(), -7.5f, "dflt"},
        {"float", ValueType::Float, -7, 0.1f, "dflt"},
        {"negZero", ValueType::Float, -7, -0.0f, "dflt"},
        {"inf", ValueType::Float, -7, -inf, "dflt"},
        {"tiny", ValueType::Float, -7, tiny, "dflt"},
        {"nan", ValueType::Float, -7, nan, "dflt"},
        {"string", ValueType::String, -7, -7.5f, "Quenbrook"},
        {"empty", ValueType::String, -7, -7.5f, ""},
        {"odd", ValueType::String, -7, -7.5f, odd},
        {"retyped", ValueType::String, -7, -7.5f, "now text"},
        {"missing", ValueType::None, -7, -7.5f, "dflt"},
    };
    for (const ReadCase& c : cases) {
        ExpectReads(s, c, "before save");
    }
    // Checked apart from the table, whose const char* keys would be cut at the NUL.
    EXPECT_EQ(s.GetString(odd), "key with a NUL");
    EXPECT_EQ(s.GetInt("missing"), 0);
    EXPECT_EQ(s.GetFloat("missing"), 0.0f);
    EXPECT_EQ(s.GetString("missing"), "");

    ASSERT_TRUE(s.Save());
    Reopen();
    for (const ReadCase& c : cases) {
        ExpectReads(*m_store, c, "after reopen");
    }
    EXPECT_EQ(m_store->GetString(odd), "key with a NUL");
}

TEST_P(SettingsStoreContract, ReopenShowsSavedValuesAndNotLaterOnes) {
    m_store->SetInt("coins", 10);
    m_store->SetString("name", "first");
    ASSERT_TRUE(m_store->Save());

    m_store->SetInt("coins", 99);
    m_store->SetInt("unsaved", 1);
    // An unsaved delete must be undone by the reopen, just like an unsaved set.
    m_store->DeleteKey("name");
    EXPECT_EQ(m_store->GetInt("coins"), 99);
    EXPECT_FALSE(m_store->HasKey("name"));

    Reopen();
    EXPECT_EQ(m_store->GetInt("coins"), 10);
    EXPECT_EQ(m_store->GetString("name"), "first");
    EXPECT_FALSE(m_store->HasKey("unsaved"));
}

TEST_P(SettingsStoreContract, DeletesKeysAndEverythingDurably) {
    ISettingsStore& s = *m_store;
    s.SetInt("a", 1);
    s.SetInt("b", 2);
    s.SetInt("c", 3);
    ASSERT_TRUE(s.Save());

    s.DeleteKey("b");
    // Deleting a key that was never set does nothing and must not spoil the save.
    s.DeleteKey("never-set");
    s.SetInt("c", 30);
    EXPECT_FALSE(s.HasKey("b"));
    EXPECT_EQ(s.GetInt("b", -1), -1);
    ASSERT_TRUE(s.Save());
    Reopen();
    // The untouched key shows that a later save keeps earlier values, not only the ones changed
    // since.
    EXPECT_EQ(m_store->GetInt("a"), 1);
    EXPECT_FALSE(m_store->HasKey("b"));
    EXPECT_EQ(m_store->GetInt("c"), 30);

    // Keys set after DeleteAll and before the save survive it.
    m_store->DeleteAll();
    m_store->SetInt("d", 4);
    EXPECT_FALSE(m_store->HasKey("a"));
    ASSERT_TRUE(m_store->Save());
    Reopen();
    EXPECT_FALSE(m_store->HasKey("a"));
    EXPECT_FALSE(m_store->HasKey("c"));
    EXPECT_EQ(m_store->GetInt("d"), 4);

    // A key deleted and set again before the save keeps its new value.
    m_store->DeleteKey("d");
    // The key held an int before, so the new value also brings a new type.
    m_store->SetFloat("d", 2.5f);
    ASSERT_TRUE(m_store->Save());
    Reopen();
    EXPECT_EQ(m_store->GetFloat("d"), 2.5f);
}

// Runs every test above once for each kind. The kind's name becomes part of the test name, so it
// must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(SettingsStore, SettingsStoreContract, testing::Values(MemoryKind(), SqliteKind()),
                         [](const testing::TestParamInfo<StoreKind>& param) { return param.param.name; });

} // namespace
} // namespace Quenbrook
