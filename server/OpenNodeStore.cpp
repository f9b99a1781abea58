/*
 * Picks the engine by the address's prefix: SQLite gets the rest as its file, PostgreSQL the whole
 * address, since libpq reads the scheme itself.
 */
#include "server/OpenNodeStore.h"

#include "server/PostgresNodeStore.h"
#include "server/SqliteNodeStore.h"

namespace Quenbrook::Backend {

std::unique_ptr<NodeStore> OpenNodeStore(const std::string& address) {
    constexpr std::string_view kSqlite = "sqlite:";
    // A bare "sqlite:" names no file and ends in the throw below.
    if (address.starts_with(kSqlite) && address.size() > kSqlite.size()) {
        return std::make_unique<SqliteNodeStore>(address.substr(kSqlite.size()));
    }
    if (address.starts_with("postgresql://") || address.starts_with("postgres://")) {
        return std::make_unique<PostgresNodeStore>(address);
    }
    throw StoreError("--db takes sqlite:FILE or postgresql://..., not " + address);
}

} // namespace Quenbrook::Backend
