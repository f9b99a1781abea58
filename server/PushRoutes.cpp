// Push messages: devices register for a token and a key, an operator holding the admin key queues
// messages for a token, and the device collects its queue with the key. The token alone names the
// device (player records hold it, and anyone signed in reads those); only the key's SHA-256 is kept. Tokens
// and queues are nodes under kPushRoot, which the database routes never serve, so every server on one
// database shares them.
#include "server/AdminKey.h"
#include "server/BackendServer.h"
#include "server/Credentials.h"
#include "server/RequestBody.h"

#include <httplib.h>

#include <chrono>
#include <string>

namespace Quenbrook::Backend {

namespace {

constexpr std::string_view kBearerPrefix = "Bearer ";

void Reply(httplib::Response& response, int status, const nlohmann::json& body) {
    response.status = status;
    response.set_content(body.dump(), "application/json");
}

std::string BearerOf(const httplib::Request& request) {
    const std::string header = request.get_header_value("Authorization");
    return header.starts_with(kBearerPrefix) ? header.substr(kBearerPrefix.size()) : std::string();
}

bool IsTokenShape(const std::string& token) {
    return token.size() == 64 && token.find_first_not_of("0123456789abcdef") == std::string::npos;
}

NodePath TokenPath(const std::string& token) {
    return NodePath({kPushRoot, "tokens", token});
}

NodePath QueuePath(const std::string& token) {
    return NodePath({kPushRoot, "queue", token});
}

// Sorts by the time queued, then apart by random digits, across servers.
std::string NewMessageId() {
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    std::string time = std::to_string(micros);
    time.insert(0, time.size() < 20 ? 20 - time.size() : 0, '0');
    return time + "-" + NewToken().substr(0, 16);
}

} // namespace

void BackendServer::PushRoutes() {
    httplib::Server& http = *m_http;
    http.Post("/push/register", [this](const httplib::Request& request, httplib::Response& response) {
        const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
        const auto text = [&body](const char* name) {
            return body.is_object() && body.contains(name) && body[name].is_string()
                       ? body[name].get<std::string>()
                       : std::string();
        };
        const std::string known = text("token");
        const std::string key = text("key");
        if (IsTokenShape(known) && IsTokenShape(key)) {
            const nlohmann::json stored = m_store->Read(TokenPath(known));
            if (stored.is_string() && SameSecret(stored.get<std::string>(), TokenHash(key))) {
                Reply(response, 200, {{"token", known}, {"key", key}});
                return;
            }
        }
        const std::string token = NewToken();
        const std::string newKey = NewToken();
        m_store->Write({{TokenPath(token), TokenHash(newKey)}}, {});
        Reply(response, 200, {{"token", token}, {"key", newKey}});
    });
    http.Post("/push/send", [this](const httplib::Request& request, httplib::Response& response) {
        if (!m_files.adminKey || !SameSecret(BearerOf(request), *m_files.adminKey)) {
            Reply(response, 403, {{"error", "sending needs the admin key"}});
            return;
        }
        const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
        if (!body.is_object() || !body.contains("token") || !body["token"].is_string() ||
            !body.contains("message") || !body["message"].is_object()) {
            Reply(response, 400, {{"error", "wants {\"token\": text, \"message\": object}"}});
            return;
        }
        const std::string token = body["token"].get<std::string>();
        if (!IsTokenShape(token) || m_store->Read(TokenPath(token)).is_null()) {
            Reply(response, 404, {{"error", "no such token"}});
            return;
        }
        std::vector<std::string> segments = QueuePath(token).Segments();
        segments.push_back(NewMessageId());
        m_store->Write({{NodePath(std::move(segments)), body["message"]}}, {});
        Reply(response, 200, {{"queued", true}});
    });
    http.Get("/push/messages", [this](const httplib::Request& request, httplib::Response& response) {
        const std::string token = request.get_param_value("token");
        const std::string key = BearerOf(request);
        const nlohmann::json stored =
            IsTokenShape(token) ? m_store->Read(TokenPath(token)) : nlohmann::json();
        if (!stored.is_string() || !SameSecret(stored.get<std::string>(), TokenHash(key))) {
            Reply(response, 401, {{"error", "no such token and key"}});
            return;
        }
        const nlohmann::json queue = m_store->Read(QueuePath(token));
        nlohmann::json messages = nlohmann::json::array();
        std::vector<NodeWrite> taken;
        if (queue.is_object()) {
            for (const auto& [id, message] : queue.items()) {
                messages.push_back(message);
                std::vector<std::string> segments = QueuePath(token).Segments();
                segments.push_back(id);
                taken.push_back({NodePath(std::move(segments)), nullptr});
            }
        }
        // Only what was read is removed: a message queued meanwhile waits for the next fetch.
        if (!taken.empty()) {
            m_store->Write(taken, {});
        }
        Reply(response, 200, {{"messages", messages}});
    });
}

} // namespace Quenbrook::Backend
