/*
 * Runs a backend server on a thread of the test process, with its files in a temporary folder. The
 * constructor prepares the served files, opens the store, binds a port and then starts the thread,
 * waiting until the server reports that it is running. Log lines reach m_log through a callback
 * and are shared with the test under m_logMutex. The destructor undoes this in reverse, the folder
 * last.
 */
#include "tests/support/BackendServerFixture.h"

#include "server/BackendServer.h"
#include "server/OpenNodeStore.h"
#include "server/RemoteConfigFile.h"

#include <chrono>
#include <fstream>
#include <stdexcept>

#include <stdlib.h>

namespace Quenbrook::Testing {

std::filesystem::path MakeTemporaryFolder(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    // mkdtemp replaces the X characters in place, so pattern holds the real path afterwards.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed for " + pattern);
    }
    return pattern;
}

BackendServerFixture::BackendServerFixture() : BackendServerFixture(Options{}) {}

BackendServerFixture::BackendServerFixture(Options options) : m_folder(MakeTemporaryFolder("quen-backend")) {
    Backend::ServedFiles files;
    if (options.remoteConfig) {
        const std::filesystem::path file = m_folder / "remote_config.json";
        // The temporary stream is closed at the end of this statement, so the loader below reads
        // the complete file.
        std::ofstream(file) << options.remoteConfig->dump();
        files.remoteConfig = Backend::LoadRemoteConfig(file);
    }
    files.storageFolder = options.storageFolder;
    files.adminKey = options.adminKey;
    const std::string database =
        options.database.empty() ? "sqlite:" + (m_folder / "backend.db").string() : options.database;
    m_server = std::make_unique<Backend::BackendServer>(Backend::OpenNodeStore(database), std::move(files),
                                                        [this](const std::string& line) {
                                                            std::lock_guard lock(m_logMutex);
                                                            m_log.push_back(line);
                                                        });
    // Port 0 lets the system choose a free one, so several fixtures can run side by side; Bind
    // returns the number that Url needs.
    const std::optional<int> port = m_server->Bind("127.0.0.1", 0);
    if (!port) {
        throw std::runtime_error("the backend could not bind a loopback port");
    }
    m_port = *port;
    m_thread = std::thread([this] { m_server->Run(); });
    // Stop only takes hold of a server that is already serving.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!m_server->Running() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

BackendServerFixture::~BackendServerFixture() {
    m_server->Stop();
    m_thread.join();
    // Destroyed by hand while the log and its mutex still exist: both are declared after m_server
    // and would otherwise go first, though its callback uses them.
    m_server.reset();
    std::error_code error;
    std::filesystem::remove_all(m_folder, error);
}

std::string BackendServerFixture::Url() const {
    return "http://127.0.0.1:" + std::to_string(m_port);
}

std::vector<std::string> BackendServerFixture::LogLines() const {
    // The copy is made under the lock, so a caller can walk through it while the server goes on
    // logging.
    std::lock_guard lock(m_logMutex);
    return m_log;
}

} // namespace Quenbrook::Testing
