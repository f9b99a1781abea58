#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace httplib {
class Client;
}

namespace Quenbrook::Testing {

struct BackendReply {
    int status = 0;      // 0 when nothing answered
    nlohmann::json body; // discarded when the answer is not JSON
    std::string raw;
};

struct BackendAccount {
    std::string uid;
    std::string token;
};

// A plain HTTP client of the backend for tests and benchmarks: raw bodies, so that broken input
// can be sent as well, and one kept-alive connection.
class BackendClient {
public:
    explicit BackendClient(const std::string& url);
    ~BackendClient();
    BackendClient(const BackendClient&) = delete;
    BackendClient& operator=(const BackendClient&) = delete;

    // POST /auth/anonymous; throws when it does not answer an account.
    BackendAccount SignUp();
    // method: GET, PUT, PATCH, DELETE or POST. An empty token sends no Authorization header.
    BackendReply Send(const std::string& method, const std::string& path, const std::string& body = "",
                      const std::string& token = "");

private:
    std::unique_ptr<httplib::Client> m_client;
};

} // namespace Quenbrook::Testing
