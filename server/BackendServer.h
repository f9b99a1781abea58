#pragma once

#include "server/NodeStore.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

namespace Quenbrook::Backend {

// What a server serves besides its database.
struct ServedFiles {
    // Key -> text; an empty object when the server was given no file.
    nlohmann::json remoteConfig = nlohmann::json::object();
    // The read-only storage folder; none answers every storage request 404.
    std::optional<std::filesystem::path> storageFolder;
    // The key that queues push messages; none refuses every send.
    std::optional<std::string> adminKey;
};

// Where push tokens and queues live in the tree; the database routes never serve it.
inline constexpr const char* kPushRoot = "_push";

// The HTTP face of the backend: sign-in, the database tree with its access rules, the
// dependency check, remote configuration and file storage. Requests are served on a pool of
// threads; the store is the only state.
class BackendServer {
public:
    // Takes one log line at a time, from any of the server's threads; none writes to standard error.
    using LogSink = std::function<void(const std::string& line)>;

    BackendServer(std::unique_ptr<NodeStore> store, ServedFiles files, LogSink log = {});
    ~BackendServer();
    BackendServer(const BackendServer&) = delete;
    BackendServer& operator=(const BackendServer&) = delete;

    // Port 0 picks a free one. Answers the bound port, or none when binding failed.
    std::optional<int> Bind(const std::string& address, int port);
    // Serves until Stop; false when it could not.
    bool Run();
    // From any thread; Run returns soon after. Call it only once Running answers true.
    void Stop();
    bool Running() const;

private:
    void Routes();
    void PushRoutes();
    void Database(const httplib::Request& request, httplib::Response& response, int method);
    std::optional<std::string> SignedInUser(const httplib::Request& request);

    std::unique_ptr<NodeStore> m_store;
    ServedFiles m_files;
    LogSink m_log;
    std::unique_ptr<httplib::Server> m_http;
};

} // namespace Quenbrook::Backend
