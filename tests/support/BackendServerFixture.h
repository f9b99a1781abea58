#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Quenbrook::Backend {
class BackendServer;
}

namespace Quenbrook::Testing {

// The backend server inside the test process, on a free loopback port, for as long as the object
// lives. By default its database is a fresh SQLite file in a temporary folder that goes with it.
class BackendServerFixture {
public:
    struct Options {
        // A --db address; empty means a fresh SQLite file of the fixture's own.
        std::string database;
        // Written to a file and served as with --remote-config.
        std::optional<nlohmann::json> remoteConfig;
        // Served read-only as with --storage.
        std::optional<std::filesystem::path> storageFolder;
        // Queues push messages, as with --admin-key.
        std::optional<std::string> adminKey;
    };

    BackendServerFixture();
    explicit BackendServerFixture(Options options);
    ~BackendServerFixture();
    BackendServerFixture(const BackendServerFixture&) = delete;
    BackendServerFixture& operator=(const BackendServerFixture&) = delete;

    // "http://127.0.0.1:PORT", without a trailing slash.
    std::string Url() const;
    int Port() const { return m_port; }
    // The temporary folder (the SQLite file, the remote configuration file).
    const std::filesystem::path& Folder() const { return m_folder; }
    // The server's log lines so far.
    std::vector<std::string> LogLines() const;

private:
    std::filesystem::path m_folder;
    std::unique_ptr<Backend::BackendServer> m_server;
    std::thread m_thread;
    int m_port = 0;
    mutable std::mutex m_logMutex;
    std::vector<std::string> m_log;
};

// Makes a temporary folder with the prefix; removed by the caller.
std::filesystem::path MakeTemporaryFolder(const std::string& prefix);

} // namespace Quenbrook::Testing
