#include "tests/support/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace Quenbrook::Test {

namespace {

int BindLoopback(uint16_t& port) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        throw std::runtime_error("socket failed");
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        throw std::runtime_error("bind failed");
    }
    port = ntohs(address.sin_port);
    return fd;
}

const char* Reason(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 302:
        return "Found";
    case 404:
        return "Not Found";
    default:
        return "Status";
    }
}

} // namespace

LoopbackServer::LoopbackServer(std::map<std::string, std::string> routes) : m_routes(std::move(routes)) {
    m_listener = BindLoopback(m_port);
    if (::listen(m_listener, 16) != 0) {
        throw std::runtime_error("listen failed");
    }
    m_thread = std::thread([this] { Run(); });
}

LoopbackServer::~LoopbackServer() {
    m_stop = true;
    m_thread.join();
    for (int fd : m_held) {
        ::close(fd);
    }
    ::close(m_listener);
}

std::string LoopbackServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

std::string LoopbackServer::Response(int status, const std::string& body, const std::string& headers) {
    return "HTTP/1.1 " + std::to_string(status) + " " + Reason(status) +
           "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n" + headers +
           "\r\n" + body;
}

std::string LoopbackServer::Chunked(const std::string& body) {
    char size[32];
    std::snprintf(size, sizeof(size), "%zx", body.size());
    return "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n" + std::string(size) +
           "\r\n" + body + "\r\n0\r\n\r\n";
}

uint16_t LoopbackServer::UnusedPort() {
    uint16_t port = 0;
    ::close(BindLoopback(port));
    return port;
}

void LoopbackServer::Run() {
    while (!m_stop) {
        pollfd ready{m_listener, POLLIN, 0};
        if (::poll(&ready, 1, 20) <= 0) {
            continue;
        }
        int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client >= 0) {
            ++m_accepted;
            Serve(client);
        }
    }
}

void LoopbackServer::Serve(int client) {
    timeval wait{2, 0};
    ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof(wait));
    std::string request;
    char buffer[4096];
    while (request.find("\r\n\r\n") == std::string::npos) {
        ssize_t got = ::recv(client, buffer, sizeof(buffer), 0);
        if (got <= 0) {
            ::close(client);
            return;
        }
        request.append(buffer, static_cast<size_t>(got));
    }
    // "GET /path HTTP/1.1"
    size_t start = request.find(' ') + 1;
    std::string path = request.substr(start, request.find(' ', start) - start);
    auto route = m_routes.find(path);
    {
        std::lock_guard lock(m_requestedMutex);
        m_requested.push_back(path);
    }
    ++m_received;
    std::string response = route == m_routes.end() ? Response(404, "no such page") : route->second;
    if (response.empty()) {
        m_held.push_back(client);
        return;
    }
    for (size_t sent = 0; sent < response.size();) {
        ssize_t put = ::send(client, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
        if (put <= 0) {
            break;
        }
        sent += static_cast<size_t>(put);
    }
    ::close(client);
    ++m_answered;
}

} // namespace Quenbrook::Test

namespace Quenbrook::Test {

std::string LoopbackServer::Cut(const std::string& body, size_t sent) {
    return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body.substr(0, std::min(sent, body.size()));
}

void LoopbackServer::AddFolder(std::map<std::string, std::string>& routes, const std::filesystem::path& dir,
                               const std::string& prefix) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        std::ifstream file(entry.path(), std::ios::binary);
        std::stringstream body;
        body << file.rdbuf();
        const std::string relative = entry.path().lexically_relative(dir).generic_string();
        routes["/" + prefix + (prefix.empty() ? "" : "/") + relative] = Response(200, body.str());
    }
}

std::vector<std::string> LoopbackServer::Requested() const {
    std::lock_guard lock(m_requestedMutex);
    return m_requested;
}

int LoopbackServer::RequestsFor(const std::string& path) const {
    std::lock_guard lock(m_requestedMutex);
    return static_cast<int>(std::count(m_requested.begin(), m_requested.end(), path));
}

} // namespace Quenbrook::Test
