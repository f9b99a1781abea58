#include "engine/store/SqliteSettingsStore.h"
#include "tests/engine/store/StoreTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>

#include <sqlite3.h>

namespace Quenbrook {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::vector<fs::path> DamagedCopies(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        std::string name = entry.path().filename().string();
        if (name.starts_with("settings.db.damaged-")) {
            found.push_back(entry.path());
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

std::vector<std::string> LinesWith(const StoreTest::LogCapture& log, const std::string& text) {
    std::vector<std::string> found;
    std::copy_if(log.Lines().begin(), log.Lines().end(), std::back_inserter(found),
                 [&](const std::string& line) { return line.find(text) != std::string::npos; });
    return found;
}

// A real store file of several pages, checkpointed and closed.
std::string MakeRealDatabase(const fs::path& path) {
    {
        SqliteSettingsStore store(path);
        for (int i = 0; i < 300; ++i) {
            store.SetString("key" + std::to_string(i), std::string(200, static_cast<char>('a' + i % 26)));
        }
        EXPECT_TRUE(store.Save());
    }
    EXPECT_FALSE(fs::exists(path.string() + "-wal"));
    return ReadBytes(path);
}

struct DamageCase {
    const char* name;
    std::function<std::string(const fs::path& path)> damage; // returns the damaged bytes
};

class SqliteSettingsStoreDamage : public testing::TestWithParam<DamageCase> {};

TEST_P(SqliteSettingsStoreDamage, MovesTheFileAsideWithOneLineAndStartsOnDefaults) {
    StoreTest::TempDir dir;
    const fs::path path = dir.Path() / "settings.db";
    const std::string damaged = GetParam().damage(path);
    WriteBytes(path.string() + "-wal", "stale log");

    {
        StoreTest::LogCapture log;
        SqliteSettingsStore store(path);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].find("[SettingsStore] settings.db is damaged"), std::string::npos);
        EXPECT_NE(log.Lines()[0].find("moved aside to settings.db.damaged-"), std::string::npos);
        EXPECT_NE(log.Lines()[0].find("starting on defaults"), std::string::npos);
        EXPECT_TRUE(store.IsOpen());
        EXPECT_FALSE(store.HasKey("key1"));
        store.SetInt("fresh", 1);
        EXPECT_TRUE(store.Save());
    }
    std::vector<fs::path> copies = DamagedCopies(dir.Path()); // the file first, then its companions
    ASSERT_GE(copies.size(), 2u);
    EXPECT_EQ(ReadBytes(copies[0]), damaged);
    EXPECT_EQ(ReadBytes(copies[0].string() + "-wal"), "stale log");
    EXPECT_EQ(SqliteSettingsStore(path).GetInt("fresh"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    SqliteSettingsStore, SqliteSettingsStoreDamage,
    testing::Values(DamageCase{"GarbageBytes",
                               [](const fs::path& path) {
                                   std::mt19937 random(7);
                                   std::string bytes(8192, '\0');
                                   for (char& c : bytes) {
                                       c = static_cast<char>(random());
                                   }
                                   WriteBytes(path, bytes);
                                   return bytes;
                               }},
                    DamageCase{"TextFile",
                               [](const fs::path& path) {
                                   WriteBytes(path, "{\"coins\": 5}\n");
                                   return std::string("{\"coins\": 5}\n");
                               }},
                    DamageCase{"TruncatedDatabase",
                               [](const fs::path& path) {
                                   std::string bytes = MakeRealDatabase(path);
                                   bytes.resize(bytes.size() / 2);
                                   WriteBytes(path, bytes);
                                   return bytes;
                               }},
                    DamageCase{"OverwrittenIndexPage", // a page a plain read of all rows never visits
                               [](const fs::path& path) {
                                   std::string bytes = MakeRealDatabase(path);
                                   sqlite3* db = nullptr;
                                   sqlite3_open(path.c_str(), &db);
                                   sqlite3_stmt* query = nullptr;
                                   sqlite3_prepare_v2(
                                       db, "SELECT rootpage FROM sqlite_schema WHERE type = 'index'", -1,
                                       &query, nullptr);
                                   int page =
                                       sqlite3_step(query) == SQLITE_ROW ? sqlite3_column_int(query, 0) : 0;
                                   sqlite3_finalize(query);
                                   sqlite3_close(db);
                                   EXPECT_GT(page, 1);
                                   std::fill_n(bytes.begin() + static_cast<ptrdiff_t>(page - 1) * 4096, 4096,
                                               '\xff');
                                   WriteBytes(path, bytes);
                                   return bytes;
                               }},
                    DamageCase{"AnotherProgramsDatabase",
                               [](const fs::path& path) {
                                   sqlite3* db = nullptr;
                                   sqlite3_open(path.c_str(), &db);
                                   sqlite3_exec(db, "CREATE TABLE settings (name TEXT, data BLOB)", nullptr,
                                                nullptr, nullptr);
                                   sqlite3_close(db);
                                   return ReadBytes(path);
                               }}),
    [](const testing::TestParamInfo<DamageCase>& param) { return param.param.name; });

TEST(SqliteSettingsStore, KeepsEveryDamagedCopyWhenDamageRepeatsWithinASecond) {
    StoreTest::TempDir dir;
    const fs::path path = dir.Path() / "settings.db";
    StoreTest::LogCapture log;
    for (const char* bytes : {"first bad file", "second bad file", "third bad file"}) {
        WriteBytes(path, bytes);
        SqliteSettingsStore store(path);
    }
    std::vector<std::string> contents;
    for (const fs::path& copy : DamagedCopies(dir.Path())) {
        contents.push_back(ReadBytes(copy));
    }
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first bad file", "second bad file", "third bad file"}));
    EXPECT_EQ(LinesWith(log, "is damaged").size(), 3u);
}

TEST(SqliteSettingsStore, CreatesMissingFoldersAndAnEmptyFileIsAFreshStore) {
    StoreTest::TempDir dir;
    const fs::path nested = dir.Path() / "DATA" / "player" / "settings.db";
    {
        SqliteSettingsStore store(nested);
        ASSERT_TRUE(store.IsOpen());
        store.SetInt("level", 3);
        EXPECT_TRUE(store.Save());
    }
    EXPECT_EQ(SqliteSettingsStore(nested).GetInt("level"), 3);

    const fs::path empty = dir.Path() / "empty.db";
    WriteBytes(empty, "");
    StoreTest::LogCapture log;
    SqliteSettingsStore store(empty);
    EXPECT_TRUE(store.IsOpen());
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(DamagedCopies(dir.Path()).empty());
}

TEST(SqliteSettingsStore, AFileItCannotOpenIsLeftAloneAndSavesFail) {
    StoreTest::TempDir dir;
    const fs::path path = dir.Path() / "settings.db";
    fs::create_directory(path); // in the way, and no database

    StoreTest::LogCapture log;
    SqliteSettingsStore store(path);
    EXPECT_FALSE(store.IsOpen());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("cannot open settings.db"), std::string::npos);
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_TRUE(DamagedCopies(dir.Path()).empty());

    store.SetInt("coins", 5);
    EXPECT_EQ(store.GetInt("coins"), 5);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(log.Lines().size(), 2u);
}

TEST(SqliteSettingsStore, AFailedSaveKeepsItsChangesForTheNextSave) {
    StoreTest::TempDir dir;
    const fs::path path = dir.Path() / "settings.db";
    SqliteSettingsStore store(path);
    store.SetInt("kept", 1);
    ASSERT_TRUE(store.Save());

    // Another connection holding the write lock makes the save give up after its busy wait.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    store.SetInt("coins", 5);
    store.DeleteKey("kept");
    {
        StoreTest::LogCapture log;
        EXPECT_FALSE(store.Save());
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].find("cannot save settings.db"), std::string::npos);
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(store.GetInt("coins"), 5);

    EXPECT_TRUE(store.Save());
    SqliteSettingsStore reopened(path);
    EXPECT_EQ(reopened.GetInt("coins"), 5);
    EXPECT_FALSE(reopened.HasKey("kept"));
}

// The durability promise of every Save: a write-ahead log synced on each commit.
TEST(SqliteSettingsStore, RunsInWalModeWithFullSyncWhicheverWayTheFileOpened) {
    StoreTest::TempDir dir;
    const fs::path path = dir.Path() / "settings.db";
    struct Case {
        const char* name;
        std::function<void()> before;
    };
    const Case cases[] = {
        {"a new file", [] {}},
        {"the same file again", [] {}},
        {"a damaged file moved aside", [&] { WriteBytes(path, "not a database at all, only words"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.before();
        StoreTest::LogCapture log;
        SqliteSettingsStore store(path);
        SqliteSettingsStore::Durability durability = store.ReadDurability();
        EXPECT_EQ(durability.journalMode, "wal");
        EXPECT_EQ(durability.synchronous, 2); // FULL
        store.SetInt("coins", 1);
        EXPECT_TRUE(store.Save());
    }
}

// What a Save wrote is no longer pending: a later Save writes only what changed since. A row
// changed behind the store's back shows it, because a stale write would put it back.
TEST(SqliteSettingsStore, ALaterSaveDoesNotWriteWhatAnEarlierOneWroteAgain) {
    struct Case {
        const char* name;
        std::function<void(SqliteSettingsStore&)> saved;
        const char* behindItsBack;
    };
    const Case cases[] = {
        {"a set value", [](SqliteSettingsStore&) {}, "UPDATE settings SET value = 7 WHERE key = 'coins'"},
        {"a deleted key", [](SqliteSettingsStore& store) { store.DeleteKey("coins"); },
         "INSERT INTO settings VALUES ('coins', 1, 7)"},
        {"every key deleted", [](SqliteSettingsStore& store) { store.DeleteAll(); },
         "INSERT INTO settings VALUES ('coins', 1, 7)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreTest::TempDir dir;
        const fs::path path = dir.Path() / "settings.db";
        SqliteSettingsStore store(path);
        store.SetInt("coins", 1);
        ASSERT_TRUE(store.Save());
        c.saved(store);
        ASSERT_TRUE(store.Save());

        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(other, c.behindItsBack, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(other);

        store.SetInt("later", 2);
        ASSERT_TRUE(store.Save());
        SqliteSettingsStore reopened(path);
        EXPECT_EQ(reopened.GetInt("coins"), 7);
        EXPECT_EQ(reopened.GetInt("later"), 2);
    }
}

TEST(SqliteSettingsStore, IgnoresUnreadableRowsAndKeepsTheRest) {
    StoreTest::TempDir dir;
    const fs::path path = dir.Path() / "settings.db";
    {
        SqliteSettingsStore store(path);
        store.SetInt("good", 1);
        ASSERT_TRUE(store.Save());
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO settings VALUES ('wide', 1, 5000000000), ('text-as-int', 1, 'x'), "
                           "('unknown-type', 9, 1)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    StoreTest::LogCapture log;
    SqliteSettingsStore store(path);
    EXPECT_EQ(store.GetInt("good"), 1);
    EXPECT_FALSE(store.HasKey("wide"));
    EXPECT_FALSE(store.HasKey("text-as-int"));
    EXPECT_FALSE(store.HasKey("unknown-type"));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("ignored 3 unreadable entries"), std::string::npos);
    EXPECT_TRUE(DamagedCopies(dir.Path()).empty());
}

} // namespace
} // namespace Quenbrook
