/*
 * Sends single HTTP requests to a backend and turns each outcome into a BackendReply, so that
 * tests can check refusals and failures without catching exceptions. Send does the work for all
 * methods, and SignUp builds on it, throwing when no account comes back.
 */
#include "tests/support/BackendClient.h"

#include <httplib.h>

#include <stdexcept>

namespace Quenbrook::Testing {

BackendClient::BackendClient(const std::string& url) : m_client(std::make_unique<httplib::Client>(url)) {
    m_client->set_keep_alive(true);
    m_client->set_tcp_nodelay(true);
    // After ten seconds without an answer the request fails, and Send reports it as status 0.
    m_client->set_read_timeout(10, 0);
}

// Defined here because the header only forward-declares httplib::Client, and unique_ptr needs the
// complete type to delete it.
BackendClient::~BackendClient() = default;

BackendAccount BackendClient::SignUp() {
    const BackendReply reply = Send("POST", "/auth/anonymous");
    if (reply.status != 200 || !reply.body.is_object() || !reply.body.contains("uid") ||
        !reply.body.contains("token")) {
        throw std::runtime_error("the backend did not sign up an account: " + reply.body.dump());
    }
    return {reply.body["uid"].get<std::string>(), reply.body["token"].get<std::string>()};
}

BackendReply BackendClient::Send(const std::string& method, const std::string& path, const std::string& body,
                                 const std::string& token) {
    httplib::Headers headers;
    if (!token.empty()) {
        headers.emplace("Authorization", "Bearer " + token);
    }
    constexpr const char* kJson = "application/json";
    // Any other method name falls through to GET. GET and DELETE drop the body.
    httplib::Result result = method == "PUT"      ? m_client->Put(path, headers, body, kJson)
                             : method == "PATCH"  ? m_client->Patch(path, headers, body, kJson)
                             : method == "DELETE" ? m_client->Delete(path, headers)
                             : method == "POST"   ? m_client->Post(path, headers, body, kJson)
                                                  : m_client->Get(path, headers);
    BackendReply reply;
    if (!result) {
        return reply;
    }
    reply.status = result->status;
    reply.raw = result->body;
    // The false turns exceptions off: broken JSON gives a discarded value, and the text stays
    // readable in raw.
    reply.body = nlohmann::json::parse(reply.raw, nullptr, false);
    return reply;
}

} // namespace Quenbrook::Testing
