/*
 * Keeps a tree of JSON values as flat rows of path and JSON text: a write flattens its value into
 * rows, and a read collects the rows of a subtree and assembles them again. The public methods
 * take the mutex, fetch a cached statement and run it through a Bound, which resets it for the
 * next use. The private helpers take no lock themselves. ApplyWrite also counts on Write having
 * opened a transaction, because it deletes old rows before it inserts new ones.
 */
#include "server/SqliteNodeStore.h"

#include "server/NodeRows.h"

#include <sqlite3.h>

namespace Quenbrook::Backend {

namespace {

// Runs on every open, so each table is created only if it is absent. UNIQUE on token_sha256 keeps
// one token from naming two users and gives the lookup by token an index.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS nodes (path TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) "
    "WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS users (uid TEXT PRIMARY KEY NOT NULL, "
    "token_sha256 TEXT NOT NULL UNIQUE);"
    "CREATE TABLE IF NOT EXISTS handovers (from_uid TEXT NOT NULL, to_uid TEXT NOT NULL, "
    "PRIMARY KEY (from_uid, to_uid)) WITHOUT ROWID;";

// Binds texts in order and resets the statement however the caller leaves.
class Bound {
public:
    // SQLite numbers parameters from 1. SQLITE_TRANSIENT makes it copy each text, so the views
    // need to live only as long as this constructor runs.
    Bound(sqlite3* db, sqlite3_stmt* statement, std::initializer_list<std::string_view> texts)
        : m_db(db), m_statement(statement) {
        int index = 1;
        for (std::string_view text : texts) {
            sqlite3_bind_text(m_statement, index++, text.data(), static_cast<int>(text.size()),
                              SQLITE_TRANSIENT);
        }
    }
    // The statement stays in the cache after this object is gone. Left unreset, a half-read SELECT
    // would hold its read transaction open, and the next bind on it would be refused.
    ~Bound() {
        sqlite3_reset(m_statement);
        sqlite3_clear_bindings(m_statement);
    }
    // A copy would reset the statement while the other object is still stepping it.
    Bound(const Bound&) = delete;
    Bound& operator=(const Bound&) = delete;

    // True while there is a row to read.
    bool Step() {
        // Broken constraints surface here too, such as a uid that is already in users.
        const int rc = sqlite3_step(m_statement);
        if (rc == SQLITE_ROW) {
            return true;
        }
        if (rc != SQLITE_DONE) {
            throw StoreError(std::string("sqlite: ") + sqlite3_errmsg(m_db));
        }
        return false;
    }
    std::string Text(int column) const {
        // The text is fetched before its byte count, because the fetch may convert the value and
        // the count then belongs to the converted form. An SQL NULL reads as an empty string.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
        return text == nullptr ? std::string() : std::string(text, sqlite3_column_bytes(m_statement, column));
    }

private:
    sqlite3* m_db;
    sqlite3_stmt* m_statement;
};

} // namespace

SqliteNodeStore::SqliteNodeStore(const std::filesystem::path& file) {
    // NOMUTEX turns off SQLite's own lock on the connection, so every use of m_db after
    // construction has to happen under m_mutex.
    if (sqlite3_open_v2(file.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        const std::string message = m_db == nullptr ? "out of memory" : sqlite3_errmsg(m_db);
        // A failed open can still leave a handle that must be closed, and closing null does
        // nothing. The message is copied first because its text belongs to the connection.
        sqlite3_close(m_db);
        throw StoreError("sqlite: cannot open " + file.string() + ": " + message);
    }
    try {
        // Waits up to 5 seconds for a lock held by another connection before failing. It is set
        // first so that it covers the setup statements as well.
        sqlite3_busy_timeout(m_db, 5000);
        Execute("PRAGMA journal_mode=WAL");
        Execute("PRAGMA synchronous=FULL");
        Execute(kSchema);
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the connection is
        // closed here.
        sqlite3_close(m_db);
        throw;
    }
}

SqliteNodeStore::~SqliteNodeStore() {
    // Statements go before the connection: sqlite3_close refuses to close while any of them is
    // left.
    for (auto& [sql, statement] : m_statements) {
        sqlite3_finalize(statement);
    }
    sqlite3_close(m_db);
}

void SqliteNodeStore::Execute(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error == nullptr ? sqlite3_errmsg(m_db) : error;
        sqlite3_free(error);
        throw StoreError("sqlite: " + message);
    }
}

sqlite3_stmt* SqliteNodeStore::Prepared(const char* sql) {
    for (auto& [text, statement] : m_statements) {
        // Compares addresses, not characters, so callers pass the constants below, which live as
        // long as the program. The cache owns the statement and callers must not finalize it.
        if (text == sql) {
            return statement;
        }
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr) != SQLITE_OK) {
        throw StoreError(std::string("sqlite: ") + sqlite3_errmsg(m_db));
    }
    m_statements.emplace_back(sql, statement);
    return statement;
}

namespace {
// ?1 is the node itself, and ?2 up to but not including ?3 covers what lies below it. Plain
// comparisons let the primary key find the range.
constexpr const char* kSelectNode =
    "SELECT path, value FROM nodes WHERE path = ?1 OR (path >= ?2 AND path < ?3)";
constexpr const char* kSelectAll = "SELECT path, value FROM nodes";
constexpr const char* kDeleteKey = "DELETE FROM nodes WHERE path = ?1";
constexpr const char* kDeleteNode = "DELETE FROM nodes WHERE path = ?1 OR (path >= ?2 AND path < ?3)";
constexpr const char* kDeleteAll = "DELETE FROM nodes";
constexpr const char* kInsertRow = "INSERT OR REPLACE INTO nodes (path, value) VALUES (?1, ?2)";
// Repeating a handover keeps the existing row instead of failing the whole transaction.
constexpr const char* kInsertHandover = "INSERT OR IGNORE INTO handovers (from_uid, to_uid) VALUES (?1, ?2)";
constexpr const char* kSelectHandover = "SELECT 1 FROM handovers WHERE from_uid = ?1 AND to_uid = ?2";
constexpr const char* kInsertUser = "INSERT INTO users (uid, token_sha256) VALUES (?1, ?2)";
constexpr const char* kSelectUser = "SELECT uid FROM users WHERE token_sha256 = ?1";
} // namespace

nlohmann::json SqliteNodeStore::Read(const NodePath& path) {
    // Declared before the query, so the statement is reset before the lock is released.
    std::lock_guard lock(m_mutex);
    std::vector<NodeRow> rows;
    const std::string key = path.Key();
    const std::string lower = path.SubtreeLower();
    const std::string upper = path.SubtreeUpper();
    Bound query = path.IsRoot() ? Bound(m_db, Prepared(kSelectAll), {})
                                : Bound(m_db, Prepared(kSelectNode), {key, lower, upper});
    while (query.Step()) {
        rows.push_back({query.Text(0), query.Text(1)});
    }
    return AssembleNode(path, rows);
}

void SqliteNodeStore::ApplyWrite(const NodeWrite& write) {
    const std::vector<NodeRow> rows = FlattenNode(write.path, write.value);
    // A value that flattens to no rows makes this a plain delete, and the rows of its ancestors
    // stay as they are.
    if (!rows.empty()) {
        // A value on the way down turns into an object holding the new one.
        for (size_t depth = 0; depth < write.path.Depth(); ++depth) {
            // With a Depth() of 3 this clears the rows at prefixes 0, 1 and 2, but not their other
            // children.
            Bound(m_db, Prepared(kDeleteKey), {write.path.Prefix(depth).Key()}).Step();
        }
    }
    // The old subtree goes before the inserts, so children absent from the new value do not
    // survive.
    if (write.path.IsRoot()) {
        Bound(m_db, Prepared(kDeleteAll), {}).Step();
    } else {
        Bound(m_db, Prepared(kDeleteNode),
              {write.path.Key(), write.path.SubtreeLower(), write.path.SubtreeUpper()})
            .Step();
    }
    for (const NodeRow& row : rows) {
        Bound(m_db, Prepared(kInsertRow), {row.key, row.valueJson}).Step();
    }
}

void SqliteNodeStore::Write(const std::vector<NodeWrite>& writes, const std::vector<Handover>& handovers) {
    std::lock_guard lock(m_mutex);
    // IMMEDIATE takes the write lock now, so waiting for another writer happens here and not
    // halfway through. Writes apply in order, so a later one to the same path wins.
    Execute("BEGIN IMMEDIATE");
    try {
        for (const NodeWrite& write : writes) {
            ApplyWrite(write);
        }
        for (const Handover& handover : handovers) {
            Bound(m_db, Prepared(kInsertHandover), {handover.from, handover.to}).Step();
        }
        Execute("COMMIT");
    } catch (...) {
        // Calls SQLite directly and ignores the result: SQLite may have rolled back already, and a
        // throw from Execute would hide the first error.
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void SqliteNodeStore::AddUser(const std::string& uid, const std::string& tokenHash) {
    std::lock_guard lock(m_mutex);
    Bound(m_db, Prepared(kInsertUser), {uid, tokenHash}).Step();
}

std::optional<std::string> SqliteNodeStore::UserForToken(const std::string& tokenHash) {
    std::lock_guard lock(m_mutex);
    Bound query(m_db, Prepared(kSelectUser), {tokenHash});
    if (query.Step()) {
        // The text is copied out before the query is reset, which would invalidate SQLite's
        // buffer.
        return query.Text(0);
    }
    return std::nullopt;
}

bool SqliteNodeStore::IsHandedOver(const std::string& from, const std::string& to) {
    std::lock_guard lock(m_mutex);
    return Bound(m_db, Prepared(kSelectHandover), {from, to}).Step();
}

} // namespace Quenbrook::Backend
