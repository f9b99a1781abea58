#pragma once

#include "server/NodeStore.h"

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

struct pg_conn;

namespace Quenbrook::Backend {

// The shared engine: PostgreSQL through libpq, for several server processes on one database.
// Writes that touch the same player record (the first two segments of a path) take one advisory
// lock in their transaction, and writes above that level take the whole tree, so two servers
// never interleave the rows of overlapping writes.
class PostgresNodeStore final : public NodeStore {
public:
    static constexpr size_t kConnections = 4;

    // `url` is a libpq connection address (postgresql://...). Throws StoreError when it cannot
    // connect or set up its tables.
    explicit PostgresNodeStore(const std::string& url, size_t connections = kConnections);
    ~PostgresNodeStore() override;
    PostgresNodeStore(const PostgresNodeStore&) = delete;
    PostgresNodeStore& operator=(const PostgresNodeStore&) = delete;

    nlohmann::json Read(const NodePath& path) override;
    void Write(const std::vector<NodeWrite>& writes, const std::vector<Handover>& handovers) override;
    void AddUser(const std::string& uid, const std::string& tokenHash) override;
    std::optional<std::string> UserForToken(const std::string& tokenHash) override;
    bool IsHandedOver(const std::string& from, const std::string& to) override;

private:
    class Lease;
    pg_conn* Take();
    void Give(pg_conn* connection);

    std::string m_url;
    std::mutex m_mutex;
    std::condition_variable m_returned;
    std::vector<pg_conn*> m_idle;
    std::vector<pg_conn*> m_all;
};

} // namespace Quenbrook::Backend
