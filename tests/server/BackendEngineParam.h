#pragma once

#include "tests/support/BackendServerFixture.h"
#include "tests/support/PostgresCluster.h"

#include <gtest/gtest.h>

#include <string>

namespace Quenbrook::Testing {

// The storage engines every protocol test runs on.
inline const char* const kBackendEngines[] = {"sqlite", "postgresql"};

// Server options for one engine, on a fresh database; false (with the test skipped) only when
// PostgreSQL's binaries are missing.
inline bool BackendOptionsFor(const std::string& engine, BackendServerFixture::Options& options) {
    if (engine == "postgresql") {
        PostgresCluster* cluster = PostgresCluster::Shared();
        if (cluster == nullptr) {
            return false;
        }
        options.database = cluster->NewDatabase();
    }
    return true;
}

} // namespace Quenbrook::Testing
