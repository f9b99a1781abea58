// What one durable save costs, next to the plain file writes it could be traded for.
#include "engine/store/SqliteSettingsStore.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

namespace Quenbrook {
namespace {

namespace fs = std::filesystem;

class BenchDir {
public:
    BenchDir() {
        std::string pattern = (fs::temp_directory_path() / "quen-store-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            m_path = pattern;
        }
    }
    ~BenchDir() {
        std::error_code ec;
        fs::remove_all(m_path, ec);
    }
    const fs::path& Path() const { return m_path; }

private:
    fs::path m_path;
};

void Configure(benchmark::internal::Benchmark* b) {
    b->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
}

// The store as the game uses it: WAL journal, synchronous=FULL.
void BM_StoreSetIntSave(benchmark::State& state) {
    BenchDir dir;
    SqliteSettingsStore store(dir.Path() / "settings.db");
    int value = 0;
    for (auto _ : state) {
        store.SetInt("coins", ++value);
        if (!store.Save()) {
            state.SkipWithError("save failed");
            break;
        }
    }
}
BENCHMARK(BM_StoreSetIntSave)->Apply(Configure);

// The same upsert in one transaction under the journal settings the store could have chosen.
void BM_SqliteUpsert(benchmark::State& state, const char* journal, const char* synchronous) {
    BenchDir dir;
    sqlite3* db = nullptr;
    sqlite3_open((dir.Path() / "settings.db").c_str(), &db);
    sqlite3_exec(db, (std::string("PRAGMA journal_mode=") + journal).c_str(), nullptr, nullptr, nullptr);
    sqlite3_exec(db, (std::string("PRAGMA synchronous=") + synchronous).c_str(), nullptr, nullptr, nullptr);
    sqlite3_exec(db, "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* upsert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO settings (key, type, value) VALUES ('coins', 1, ?1) "
                       "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value",
                       -1, &upsert, nullptr);
    int value = 0;
    for (auto _ : state) {
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_bind_int(upsert, 1, ++value);
        sqlite3_step(upsert);
        sqlite3_reset(upsert);
        if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
            state.SkipWithError("commit failed");
            break;
        }
    }
    sqlite3_finalize(upsert);
    sqlite3_close(db);
}
BENCHMARK_CAPTURE(BM_SqliteUpsert, RollbackFull, "DELETE", "FULL")->Apply(Configure);
BENCHMARK_CAPTURE(BM_SqliteUpsert, WalNormal, "WAL", "NORMAL")->Apply(Configure);
// The bare upsert the game's store and the backend's embedded engine both pay for.
BENCHMARK_CAPTURE(BM_SqliteUpsert, WalFull, "WAL", "FULL")->Apply(Configure);

// A small settings file replaced by write-to-temp and rename, optionally made durable.
void BM_FileReplace(benchmark::State& state, bool durable) {
    BenchDir dir;
    const fs::path target = dir.Path() / "settings.json";
    const fs::path temp = dir.Path() / "settings.json.tmp";
    int value = 0;
    for (auto _ : state) {
        std::string text = "{\"coins\": " + std::to_string(++value) + "}\n";
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        bool ok = fd >= 0 && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
        if (durable && ok) {
            ok = ::fsync(fd) == 0;
        }
        ok = fd >= 0 && ::close(fd) == 0 && ok;
        ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
        if (durable && ok) {
            int dirFd = ::open(dir.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            ok = dirFd >= 0 && ::fsync(dirFd) == 0;
            if (dirFd >= 0) {
                ::close(dirFd);
            }
        }
        if (!ok) {
            state.SkipWithError("file write failed");
            break;
        }
    }
}
BENCHMARK_CAPTURE(BM_FileReplace, RenameOnly, false)->Apply(Configure);
BENCHMARK_CAPTURE(BM_FileReplace, FsyncRenameFsyncDir, true)->Apply(Configure);

} // namespace
} // namespace Quenbrook
