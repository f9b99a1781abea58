#pragma once

#include "server/NodeStore.h"

#include <filesystem>
#include <mutex>

struct sqlite3;
struct sqlite3_stmt;

namespace Quenbrook::Backend {

// The embedded engine: one SQLite file in WAL mode with synchronous=FULL, so a write is on disk
// when it is answered. One connection, taken in turn by the server's threads.
class SqliteNodeStore final : public NodeStore {
public:
    // Throws StoreError when the file cannot be opened or set up.
    explicit SqliteNodeStore(const std::filesystem::path& file);
    ~SqliteNodeStore() override;
    SqliteNodeStore(const SqliteNodeStore&) = delete;
    SqliteNodeStore& operator=(const SqliteNodeStore&) = delete;

    nlohmann::json Read(const NodePath& path) override;
    void Write(const std::vector<NodeWrite>& writes, const std::vector<Handover>& handovers) override;
    void AddUser(const std::string& uid, const std::string& tokenHash) override;
    std::optional<std::string> UserForToken(const std::string& tokenHash) override;
    bool IsHandedOver(const std::string& from, const std::string& to) override;

private:
    sqlite3_stmt* Prepared(const char* sql);
    void Execute(const char* sql);
    void ApplyWrite(const NodeWrite& write);

    std::mutex m_mutex;
    sqlite3* m_db = nullptr;
    std::vector<std::pair<const char*, sqlite3_stmt*>> m_statements;
};

} // namespace Quenbrook::Backend
