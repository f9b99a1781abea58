#pragma once

#include "engine/store/SettingsStore.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace Quenbrook {

// The save game on disk: one SQLite file, one row per key. Every value is read
// into memory when the store opens; changes wait in memory and Save writes them
// in one transaction, so a crash between saves loses only what was not saved and
// never leaves half a save behind.
//
// WAL journal with synchronous=FULL: the commit in Save returns only after the
// log is on the disk, which survives a kill of the game and a power cut, at the
// cost of one fsync per Save.
//
// A file that is not a database or fails its integrity check is moved aside
// (never deleted) with its journal files, and the store starts on defaults.
class SqliteSettingsStore final : public ISettingsStore {
public:
    // Creates the folder when it is missing. Never fails outright: a file that
    // cannot be opened at all leaves the store on defaults with IsOpen() false.
    explicit SqliteSettingsStore(std::filesystem::path path);
    ~SqliteSettingsStore() override;

    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    // False when the file could not be opened or created; every Save then fails.
    bool IsOpen() const { return m_db != nullptr; }
    const std::filesystem::path& Path() const { return m_path; }

    // How the open connection writes, as SQLite reports it. The shipped mode reads "wal" and
    // 2 (FULL); a closed store reads an empty mode and -1.
    struct Durability {
        std::string journalMode;
        int synchronous = -1;
    };
    Durability ReadDurability() const;

    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    bool Save() override;

protected:
    const Value* Find(const std::string& key) const override;
    void Put(const std::string& key, Value value) override;

private:
    struct StatementDeleter {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

    enum class OpenResult { Ok, Damaged, Failed };

    OpenResult Open(std::string& problem);
    OpenResult CheckIntegrity(std::string& problem);
    OpenResult Load(std::string& problem);
    OpenResult LastFailure() const;
    bool Prepare(const char* sql, Statement& statement, std::string& problem);
    bool Execute(const char* sql, std::string& problem);
    bool WritePending(std::string& problem);
    void Close();
    std::string FileName() const { return m_path.filename().string(); }

    std::filesystem::path m_path;
    sqlite3* m_db = nullptr;
    Statement m_upsert;
    Statement m_delete;
    Statement m_deleteAll;

    std::unordered_map<std::string, Value> m_values;
    // Changes since the last Save; an empty optional is a deleted key. A pending
    // DeleteAll runs before them.
    std::unordered_map<std::string, std::optional<Value>> m_pending;
    bool m_pendingDeleteAll = false;
};

} // namespace Quenbrook
