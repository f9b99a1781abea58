/*
 * Keeps the save game in a map and mirrors it to one SQLite table. The constructor opens the file,
 * checks it and loads its rows; after that, lookups touch only the map. Put and the deletes change
 * the map and note the change as pending, and Save replays the pending changes inside one
 * transaction, forgetting them only once the commit has succeeded. When the file cannot be used
 * the connection stays null: reads and writes still work in memory, but Save fails as long as
 * changes are pending.
 */
#include "engine/store/SqliteSettingsStore.h"

#include "engine/core/Log.h"
#include "engine/store/StoreFiles.h"

#include <cstdlib>
#include <limits>

#include <sqlite3.h>

namespace Quenbrook {

namespace {

// The type column holds the variant index plus one, so 0 never means a value.
constexpr int kTypeInt = 1;
constexpr int kTypeFloat = 2;
constexpr int kTypeString = 3;

// Only these mean the file itself is bad; anything else (locked, no space, no
// permission) leaves a possibly sound save game where it is.
bool IsDamage(int rc) {
    // Extended result codes keep the primary code in their low byte: 267 (SQLITE_CORRUPT_VTAB) &
    // 0xff is 11, SQLITE_CORRUPT.
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// The length comes from SQLite rather than from a terminator, so text with embedded zero bytes
// survives. It is asked for after the text call, which may convert the column first. A NULL column
// reads as an empty string.
std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text != nullptr ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)))
                           : std::string();
}

// Expects the column order of the SELECT in Load: key, type, value. The value column has no
// declared type, so SQLite accepts anything in it; the storage class is therefore checked against
// the type column, and a mismatch or an integer outside the range of int gives nothing.
std::optional<ISettingsStore::Value> ReadValue(sqlite3_stmt* row) {
    int storage = sqlite3_column_type(row, 2);
    switch (sqlite3_column_int(row, 1)) {
    case kTypeInt:
        if (storage == SQLITE_INTEGER) {
            sqlite3_int64 value = sqlite3_column_int64(row, 2);
            if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
                return ISettingsStore::Value(static_cast<int>(value));
            }
        }
        return std::nullopt;
    case kTypeFloat:
        if (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER) {
            return ISettingsStore::Value(static_cast<float>(sqlite3_column_double(row, 2)));
        }
        if (storage == SQLITE_NULL) { // SQLite stores a bound NaN as NULL
            return ISettingsStore::Value(std::numeric_limits<float>::quiet_NaN());
        }
        return std::nullopt;
    case kTypeString:
        if (storage == SQLITE_TEXT) {
            return ISettingsStore::Value(ColumnText(row, 2));
        }
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

// Fills parameters 2 and 3 of the upsert; BindKey fills 1. With SQLITE_STATIC the text is not
// copied, so the value must stay alive and unchanged until the statement has run and its bindings
// are cleared.
void BindValue(sqlite3_stmt* statement, const ISettingsStore::Value& value) {
    sqlite3_bind_int(statement, 2, static_cast<int>(value.index()) + 1);
    if (const int* i = std::get_if<int>(&value)) {
        sqlite3_bind_int(statement, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        sqlite3_bind_double(statement, 3, static_cast<double>(*f));
    } else {
        const std::string& s = std::get<std::string>(value);
        sqlite3_bind_text(statement, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
}

// The first column of the first row a pragma answers; nothing when it answers none.
std::optional<std::string> ReadPragma(sqlite3* db, const char* pragma) {
    sqlite3_stmt* raw = nullptr;
    std::optional<std::string> answer;
    if (sqlite3_prepare_v2(db, pragma, -1, &raw, nullptr) == SQLITE_OK && sqlite3_step(raw) == SQLITE_ROW) {
        answer = ColumnText(raw, 0);
    }
    // Also reached when preparing failed; raw is then null, which sqlite3_finalize accepts as a
    // no-op.
    sqlite3_finalize(raw);
    return answer;
}

void BindKey(sqlite3_stmt* statement, const std::string& key) {
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}

} // namespace

void SqliteSettingsStore::StatementDeleter::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

// Tries the file once and, only if it proves damaged, moves it aside and tries once more on the
// freed path. Each way out leaves either an open store or a closed one with an empty map, so
// callers need no error handling.
SqliteSettingsStore::SqliteSettingsStore(std::filesystem::path path) : m_path(std::move(path)) {
    std::string problem;
    if (!StoreFiles::EnsureFolder(m_path.parent_path(), problem)) {
        Log::Format(
            "[SettingsStore] cannot create the folder of {} ({}); running on defaults, saves will fail",
            FileName(), problem);
        return;
    }
    OpenResult result = Open(problem);
    if (result == OpenResult::Ok) {
        return;
    }
    // A failed Open can leave a live connection and a partly filled map. The connection has to be
    // gone before the file is renamed, and rows read from a damaged file must not mix with the
    // defaults.
    Close();
    m_values.clear();
    if (result == OpenResult::Failed) {
        Log::Format("[SettingsStore] cannot open {} ({}); running on defaults, saves will fail", FileName(),
                    problem);
        return;
    }
    std::filesystem::path movedTo;
    std::string moveProblem;
    if (!StoreFiles::MoveAside(m_path, movedTo, moveProblem)) {
        Log::Format(
            "[SettingsStore] {} is damaged ({}); cannot move it aside ({}); running on defaults, saves "
            "will fail",
            FileName(), problem, moveProblem);
        return;
    }
    std::string reopenProblem;
    if (Open(reopenProblem) != OpenResult::Ok) {
        Close();
        m_values.clear();
        Log::Format("[SettingsStore] {} is damaged ({}); moved aside to {}; cannot start a new one ({}); "
                    "running on defaults, saves will fail",
                    FileName(), problem, movedTo.filename().string(), reopenProblem);
        return;
    }
    Log::Format("[SettingsStore] {} is damaged ({}); moved aside to {}; starting on defaults", FileName(),
                problem, movedTo.filename().string());
}

SqliteSettingsStore::~SqliteSettingsStore() {
    Close();
}

SqliteSettingsStore::Durability SqliteSettingsStore::ReadDurability() const {
    Durability durability;
    if (m_db == nullptr) {
        return durability;
    }
    durability.journalMode = ReadPragma(m_db, "PRAGMA journal_mode").value_or("");
    if (auto synchronous = ReadPragma(m_db, "PRAGMA synchronous")) {
        durability.synchronous = std::atoi(synchronous->c_str());
    }
    return durability;
}

// Returns early at the first failure and leaves cleanup to the constructor. The order matters: the
// integrity check comes before the first write, and the switch to WAL comes last, after the rows
// have been read.
SqliteSettingsStore::OpenResult SqliteSettingsStore::Open(std::string& problem) {
    int rc = sqlite3_open_v2(m_path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands out a connection even when opening fails, and it carries the fuller
        // message; without one, only the code's general text is available.
        problem = m_db != nullptr ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc);
        return OpenResult::Failed;
    }
    // A lock held by another connection is waited for up to about 2000 ms before a statement gives
    // up as busy.
    sqlite3_busy_timeout(m_db, 2000);
    // Until the file is known to be sound, closing it must neither checkpoint a
    // WAL into it nor delete that WAL: both are part of what gets moved aside.
    // For the same reason nothing is written before the checks below pass.
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (!Execute("PRAGMA synchronous=FULL", problem)) {
        return LastFailure();
    }
    if (OpenResult checked = CheckIntegrity(problem); checked != OpenResult::Ok) {
        return checked;
    }
    if (!Execute("CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
                 "value)",
                 problem)) {
        return LastFailure();
    }
    // A settings table that these statements do not fit is another program's file.
    if (!Prepare("INSERT INTO settings (key, type, value) VALUES (?1, ?2, ?3) "
                 "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value",
                 m_upsert, problem) ||
        !Prepare("DELETE FROM settings WHERE key = ?1", m_delete, problem) ||
        !Prepare("DELETE FROM settings", m_deleteAll, problem)) {
        // SQLITE_ERROR is what SQLite reports when the SQL does not match the schema, such as a
        // settings table without a type column. IsDamage does not count that code, so it is mapped
        // to Damaged here.
        return sqlite3_errcode(m_db) == SQLITE_ERROR ? OpenResult::Damaged : LastFailure();
    }
    if (OpenResult loaded = Load(problem); loaded != OpenResult::Ok) {
        return loaded;
    }
    if (!Execute("PRAGMA journal_mode=WAL", problem)) {
        return LastFailure();
    }
    // The file has passed its checks, so closing may again fold the WAL into it.
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return OpenResult::Ok;
}

// Reads the connection's most recent error, so call it straight after the failing step, before
// another SQLite call replaces the code.
SqliteSettingsStore::OpenResult SqliteSettingsStore::LastFailure() const {
    return IsDamage(sqlite3_errcode(m_db)) ? OpenResult::Damaged : OpenResult::Failed;
}

SqliteSettingsStore::OpenResult SqliteSettingsStore::CheckIntegrity(std::string& problem) {
    Statement check;
    if (!Prepare("PRAGMA quick_check(1)", check, problem)) {
        return LastFailure();
    }
    int rc = sqlite3_step(check.get());
    if (rc != SQLITE_ROW) {
        problem = sqlite3_errmsg(m_db);
        return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
    }
    std::string verdict = ColumnText(check.get(), 0);
    if (verdict != "ok") {
        problem = "integrity check: " + verdict;
        return OpenResult::Damaged;
    }
    return OpenResult::Ok;
}

SqliteSettingsStore::OpenResult SqliteSettingsStore::Load(std::string& problem) {
    Statement select;
    if (!Prepare("SELECT key, type, value FROM settings", select, problem)) {
        return OpenResult::Damaged;
    }
    int unreadable = 0;
    int rc;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        std::optional<Value> value = ReadValue(select.get());
        if (value && sqlite3_column_type(select.get(), 0) == SQLITE_TEXT) {
            m_values.insert_or_assign(ColumnText(select.get(), 0), std::move(*value));
        } else {
            // A skipped row stays in the file until its key is written or deleted, or everything
            // is deleted, and that change is saved.
            ++unreadable;
        }
    }
    if (rc != SQLITE_DONE) {
        problem = sqlite3_errmsg(m_db);
        return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
    }
    if (unreadable > 0) {
        Log::Format("[SettingsStore] {}: ignored {} unreadable entries; their keys read their defaults",
                    FileName(), unreadable);
    }
    return OpenResult::Ok;
}

bool SqliteSettingsStore::Prepare(const char* sql, Statement& statement, std::string& problem) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(m_db, sql, -1, &raw, nullptr) != SQLITE_OK) {
        sqlite3_finalize(raw);
        problem = sqlite3_errmsg(m_db);
        return false;
    }
    statement.reset(raw);
    return true;
}

bool SqliteSettingsStore::Execute(const char* sql, std::string& problem) {
    Statement statement;
    if (!Prepare(sql, statement, problem)) {
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
        problem = sqlite3_errmsg(m_db);
        return false;
    }
    return true;
}

// The statements go first: sqlite3_close refuses with SQLITE_BUSY and keeps the connection open
// while prepared statements remain. Calling this on a closed store does nothing.
void SqliteSettingsStore::Close() {
    m_upsert.reset();
    m_delete.reset();
    m_deleteAll.reset();
    if (m_db != nullptr) {
        sqlite3_close(m_db);
        m_db = nullptr;
    }
}

const ISettingsStore::Value* SqliteSettingsStore::Find(const std::string& key) const {
    auto it = m_values.find(key);
    return it != m_values.end() ? &it->second : nullptr;
}

void SqliteSettingsStore::Put(const std::string& key, Value value) {
    // Copies the value here, then moves it into the live map. One entry per key means the last
    // change wins: setting a key to 1, then 2, then deleting it leaves a single delete to save.
    m_pending.insert_or_assign(key, value);
    m_values.insert_or_assign(key, std::move(value));
}

void SqliteSettingsStore::DeleteKey(const std::string& key) {
    m_values.erase(key);
    // Recorded even when the map lacks the key, since the file may still hold a row for it that
    // Load skipped.
    m_pending.insert_or_assign(key, std::nullopt);
}

void SqliteSettingsStore::DeleteAll() {
    m_values.clear();
    // Earlier changes are moot once the table is emptied. Changes made after this call collect
    // afresh and are written after the delete.
    m_pending.clear();
    m_pendingDeleteAll = true;
}

bool SqliteSettingsStore::Save() {
    if (m_pending.empty() && !m_pendingDeleteAll) {
        return true;
    }
    if (m_db == nullptr) {
        Log::Format("[SettingsStore] cannot save {}: the file is not open", FileName());
        return false;
    }
    std::string problem;
    if (!WritePending(problem)) {
        // Autocommit is off only while a transaction is open. If BEGIN failed, or SQLite already
        // rolled back by itself, there is nothing to undo. The pending changes are kept either
        // way.
        if (sqlite3_get_autocommit(m_db) == 0) {
            std::string ignored;
            Execute("ROLLBACK", ignored);
        }
        Log::Format("[SettingsStore] cannot save {}: {}", FileName(), problem);
        return false;
    }
    m_pending.clear();
    m_pendingDeleteAll = false;
    return true;
}

bool SqliteSettingsStore::WritePending(std::string& problem) {
    auto run = [&](sqlite3_stmt* statement) {
        bool done = sqlite3_step(statement) == SQLITE_DONE;
        if (!done) {
            problem = sqlite3_errmsg(m_db);
        }
        // The error text is read before the reset. Without the reset the statement could not be
        // bound again for the next key, and clearing the bindings drops the pointers into
        // m_pending.
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        return done;
    };
    // IMMEDIATE takes the write lock at once, so a competing writer is met here rather than
    // halfway through the changes.
    if (!Execute("BEGIN IMMEDIATE", problem)) {
        return false;
    }
    if (m_pendingDeleteAll && !run(m_deleteAll.get())) {
        return false;
    }
    for (const auto& [key, value] : m_pending) {
        sqlite3_stmt* statement = value ? m_upsert.get() : m_delete.get();
        BindKey(statement, key);
        if (value) {
            BindValue(statement, *value);
        }
        if (!run(statement)) {
            return false;
        }
    }
    return Execute("COMMIT", problem);
}

} // namespace Quenbrook
