#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace Quenbrook::Testing {

// A throwaway PostgreSQL cluster: initdb in a temporary folder, a free loopback port, trust
// authentication for its one user, stopped and deleted with the object. Run as root, the server
// runs as the unprivileged "postgres" (or "nobody") user, as PostgreSQL insists.
class PostgresCluster {
public:
    // `durable` keeps fsync on (for figures); tests leave it off, they do not cut the power.
    explicit PostgresCluster(bool durable);
    ~PostgresCluster();
    PostgresCluster(const PostgresCluster&) = delete;
    PostgresCluster& operator=(const PostgresCluster&) = delete;

    // The one cluster of this test run, started on first use and stopped when the run ends; null
    // when the PostgreSQL server binaries are not installed (MissingReason says what is missing).
    static PostgresCluster* Shared();
    static std::string MissingReason();

    // A new, empty database's address (postgresql://...).
    std::string NewDatabase();
    int Port() const { return m_port; }

private:
    std::filesystem::path m_folder;
    int m_port = 0;
    int m_databases = 0;
    bool m_started = false;
};

} // namespace Quenbrook::Testing
