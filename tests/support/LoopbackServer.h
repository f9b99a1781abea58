#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Quenbrook::Test {

// A real HTTP peer on 127.0.0.1 answering canned responses by path, one
// connection at a time. A route whose response is empty holds the connection
// open and never answers. Unknown paths get a 404.
class LoopbackServer {
public:
    explicit LoopbackServer(std::map<std::string, std::string> routes);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    std::string Url(const std::string& path) const;
    uint16_t Port() const { return m_port; }
    int Answered() const { return m_answered.load(); }
    int Received() const { return m_received.load(); }
    int Accepted() const { return m_accepted.load(); }

    // A response with a Content-Length and "Connection: close".
    static std::string Response(int status, const std::string& body, const std::string& headers = "");
    static std::string Chunked(const std::string& body);
    // A port on which nothing listens (bound once, then closed).
    static uint16_t UnusedPort();
    // A 200 that announces the whole body but sends only its first `sent` bytes, then closes.
    static std::string Cut(const std::string& body, size_t sent);
    // Every file below dir as a 200 route "/" + prefix + "/" + its relative path; added to routes.
    static void AddFolder(std::map<std::string, std::string>& routes, const std::filesystem::path& dir,
                          const std::string& prefix);
    // The paths asked for so far, in order.
    std::vector<std::string> Requested() const;
    // How many times one path was asked for.
    int RequestsFor(const std::string& path) const;

private:
    void Run();
    void Serve(int client);

    std::map<std::string, std::string> m_routes;
    int m_listener = -1;
    uint16_t m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_answered{0};
    std::atomic<int> m_received{0};
    std::atomic<int> m_accepted{0};
    std::vector<int> m_held;
    mutable std::mutex m_requestedMutex;
    std::vector<std::string> m_requested;
    std::thread m_thread;
};

} // namespace Quenbrook::Test
