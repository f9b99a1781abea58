/*
 * Keeps the tree, the users and the handovers in three PostgreSQL tables. Each store call borrows
 * a connection through a Lease, waiting while none is idle, so a connection serves one thread at a
 * time. Values become rows through FlattenNode and come back through AssembleNode. Write puts its
 * locks and statements in one transaction, which frees the locks when it ends. A failed statement
 * surfaces as StoreError.
 */
#include "server/PostgresNodeStore.h"

#include "server/NodeRows.h"

#include <libpq-fe.h>

#include <algorithm>
#include <memory>
#include <set>

namespace Quenbrook::Backend {

namespace {

// The "C" collation compares paths byte by byte, which the subtree ranges rely on; a language's
// sort order could scatter a subtree.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS nodes (path TEXT COLLATE \"C\" PRIMARY KEY, value TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS users (uid TEXT PRIMARY KEY, token_sha256 TEXT NOT NULL UNIQUE);"
    "CREATE TABLE IF NOT EXISTS handovers (from_uid TEXT NOT NULL, to_uid TEXT NOT NULL, "
    "PRIMARY KEY (from_uid, to_uid));";

// The advisory lock keys: class 1 is the whole tree (shared by record writes, exclusive above
// them, and held while the tables are made), class 2 one player record by the hash of its key.
constexpr int kTreeLockClass = 7101;
constexpr int kRecordLockClass = 7102;
constexpr size_t kRecordDepth = 2;

using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

// The texts travel apart from the SQL, so they need no quoting. They are copied first because
// libpq wants zero-terminated strings, which a string_view does not promise; the pointers stay
// good only while `owned` is unchanged.
Result Run(PGconn* connection, const char* sql, std::initializer_list<std::string_view> texts) {
    std::vector<std::string> owned(texts.begin(), texts.end());
    std::vector<const char*> values;
    values.reserve(owned.size());
    for (const std::string& text : owned) {
        values.push_back(text.c_str());
    }
    Result result(PQexecParams(connection, sql, static_cast<int>(values.size()), nullptr, values.data(),
                               nullptr, nullptr, 0),
                  &PQclear);
    // libpq may answer null, for instance when out of memory; that counts as a failure too.
    const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        throw StoreError(std::string("postgresql: ") + PQerrorMessage(connection));
    }
    return result;
}

// PQexec accepts several statements in one string, as kSchema needs; PQexecParams accepts only
// one.
void RunPlain(PGconn* connection, const char* sql) {
    Result result(PQexec(connection, sql), &PQclear);
    const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        throw StoreError(std::string("postgresql: ") + PQerrorMessage(connection));
    }
}

PGconn* Connect(const std::string& url) {
    PGconn* connection = PQconnectdb(url.c_str());
    if (PQstatus(connection) != CONNECTION_OK) {
        // The message is copied before PQfinish frees the buffer it sits in. A failed connection
        // still has to be finished.
        const std::string message = PQerrorMessage(connection);
        PQfinish(connection);
        throw StoreError("postgresql: cannot connect: " + message);
    }
    return connection;
}

// Runs `body` inside BEGIN ... COMMIT on one connection, rolling back on any failure.
template <typename Body> void InTransaction(PGconn* connection, Body&& body) {
    RunPlain(connection, "BEGIN");
    try {
        body();
        RunPlain(connection, "COMMIT");
    } catch (...) {
        // The rollback's own outcome is ignored, so the caller sees the first error. A failed
        // COMMIT comes through here as well.
        const Result rollback(PQexec(connection, "ROLLBACK"), &PQclear);
        throw;
    }
}

// The query must select the path first and the value second. The texts are copied, so the rows
// outlive the result.
std::vector<NodeRow> Rows(const PGresult* result) {
    std::vector<NodeRow> rows;
    const int count = PQntuples(result);
    rows.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        rows.push_back({PQgetvalue(result, i, 0), PQgetvalue(result, i, 1)});
    }
    return rows;
}

} // namespace

// One connection borrowed from the pool for one call; a connection that broke is mended before
// it goes back, so the next caller does not inherit the failure.
class PostgresNodeStore::Lease {
public:
    explicit Lease(PostgresNodeStore& store) : m_store(store), m_connection(store.Take()) {}
    ~Lease() {
        if (PQstatus(m_connection) != CONNECTION_OK) {
            // If the reset fails the connection goes back all the same, which keeps the pool at
            // its size; the next borrower's statement throws and its Lease tries again.
            PQreset(m_connection);
        }
        m_store.Give(m_connection);
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    PGconn* Get() const { return m_connection; }

private:
    PostgresNodeStore& m_store;
    PGconn* m_connection;
};

PostgresNodeStore::PostgresNodeStore(const std::string& url, size_t connections) : m_url(url) {
    try {
        // At least one connection is opened even when 0 is asked for, or Take would wait forever.
        for (size_t i = 0; i < std::max<size_t>(connections, 1); ++i) {
            m_all.push_back(Connect(url));
        }
        // Servers that start together must not race to make the same tables.
        InTransaction(m_all.front(), [&] {
            Run(m_all.front(), "SELECT pg_advisory_xact_lock($1::int, 0)", {std::to_string(kTreeLockClass)});
            RunPlain(m_all.front(), kSchema);
        });
    } catch (...) {
        // A constructor that throws gets no destructor call, so the connections opened so far are
        // closed here.
        for (PGconn* connection : m_all) {
            PQfinish(connection);
        }
        throw;
    }
    m_idle = m_all;
}

// Closes lent connections along with idle ones, so no call may still be running.
PostgresNodeStore::~PostgresNodeStore() {
    for (PGconn* connection : m_all) {
        PQfinish(connection);
    }
}

pg_conn* PostgresNodeStore::Take() {
    std::unique_lock lock(m_mutex);
    // The condition is tested again after each wake-up, since another thread may have taken the
    // connection first. There is no time limit.
    m_returned.wait(lock, [this] { return !m_idle.empty(); });
    PGconn* connection = m_idle.back();
    m_idle.pop_back();
    return connection;
}

void PostgresNodeStore::Give(pg_conn* connection) {
    {
        std::lock_guard lock(m_mutex);
        m_idle.push_back(connection);
    }
    m_returned.notify_one();
}

// One statement sees one snapshot, so no half-finished write shows. For a/b the range runs from
// "a/b/" up to "a/b0": "a/b/c" is inside, "a/bc" is not.
nlohmann::json PostgresNodeStore::Read(const NodePath& path) {
    Lease lease(*this);
    const Result result =
        path.IsRoot()
            ? Run(lease.Get(), "SELECT path, value FROM nodes", {})
            : Run(lease.Get(), "SELECT path, value FROM nodes WHERE path = $1 OR (path >= $2 AND path < $3)",
                  {path.Key(), path.SubtreeLower(), path.SubtreeUpper()});
    return AssembleNode(path, Rows(result.get()));
}

void PostgresNodeStore::Write(const std::vector<NodeWrite>& writes, const std::vector<Handover>& handovers) {
    Lease lease(*this);
    PGconn* connection = lease.Get();
    // One write above the records makes the whole call take the tree alone; record locks are then
    // needless, as other writers hold at least the shared lock.
    const bool wholeTree = std::any_of(writes.begin(), writes.end(), [](const NodeWrite& write) {
        return write.path.Depth() < kRecordDepth;
    });
    // Sorted, so that two writers take the same locks in the same order.
    std::set<std::string> records;
    for (const NodeWrite& write : writes) {
        records.insert(write.path.Prefix(kRecordDepth).Key());
    }
    InTransaction(connection, [&] {
        const std::string treeClass = std::to_string(kTreeLockClass);
        // The shared form lets record writers work side by side while keeping a whole-tree writer
        // out.
        Run(connection,
            wholeTree ? "SELECT pg_advisory_xact_lock($1::int, 0)"
                      : "SELECT pg_advisory_xact_lock_shared($1::int, 0)",
            {treeClass});
        if (!wholeTree) {
            for (const std::string& record : records) {
                // Records whose keys hash alike share a lock, which costs waiting but lets no
                // overlapping writes through.
                Run(connection, "SELECT pg_advisory_xact_lock($1::int, hashtext($2))",
                    {std::to_string(kRecordLockClass), record});
            }
        }
        // Writes apply in the order given, so a later one wins where two overlap.
        for (const NodeWrite& write : writes) {
            const std::vector<NodeRow> rows = FlattenNode(write.path, write.value);
            if (!rows.empty()) {
                // A value stored at an ancestor would hide the new rows, because AssembleNode
                // returns it alone. Writing a/b/c therefore clears "", "a" and "a/b". A deletion
                // adds no rows and leaves the ancestors as they are.
                for (size_t depth = 0; depth < write.path.Depth(); ++depth) {
                    Run(connection, "DELETE FROM nodes WHERE path = $1", {write.path.Prefix(depth).Key()});
                }
            }
            if (write.path.IsRoot()) {
                RunPlain(connection, "DELETE FROM nodes");
            } else {
                // The old subtree goes first, so names the new value lacks do not survive. For
                // null the work ends here.
                Run(connection, "DELETE FROM nodes WHERE path = $1 OR (path >= $2 AND path < $3)",
                    {write.path.Key(), write.path.SubtreeLower(), write.path.SubtreeUpper()});
            }
            for (const NodeRow& row : rows) {
                Run(connection,
                    "INSERT INTO nodes (path, value) VALUES ($1, $2) "
                    "ON CONFLICT (path) DO UPDATE SET value = excluded.value",
                    {row.key, row.valueJson});
            }
        }
        for (const Handover& handover : handovers) {
            // Recording the same handover twice is harmless.
            Run(connection, "INSERT INTO handovers (from_uid, to_uid) VALUES ($1, $2) ON CONFLICT DO NOTHING",
                {handover.from, handover.to});
        }
    });
}

void PostgresNodeStore::AddUser(const std::string& uid, const std::string& tokenHash) {
    Lease lease(*this);
    // A uid or hash already in the table breaks a key constraint and throws StoreError.
    Run(lease.Get(), "INSERT INTO users (uid, token_sha256) VALUES ($1, $2)", {uid, tokenHash});
}

std::optional<std::string> PostgresNodeStore::UserForToken(const std::string& tokenHash) {
    Lease lease(*this);
    // The hash column is unique, so at most one row comes back.
    const Result result = Run(lease.Get(), "SELECT uid FROM users WHERE token_sha256 = $1", {tokenHash});
    if (PQntuples(result.get()) == 0) {
        return std::nullopt;
    }
    return std::string(PQgetvalue(result.get(), 0, 0));
}

bool PostgresNodeStore::IsHandedOver(const std::string& from, const std::string& to) {
    Lease lease(*this);
    // The temporary result lives until the whole expression is done, so its rows are counted
    // before it is cleared.
    return PQntuples(
               Run(lease.Get(), "SELECT 1 FROM handovers WHERE from_uid = $1 AND to_uid = $2", {from, to})
                   .get()) > 0;
}

} // namespace Quenbrook::Backend
