// The backend's push routes: registration for a token and the fetch of its queue.
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/net/HttpClient.h"
#include "game/services/backend/HttpBackendService.h"

namespace Quenbrook {

namespace {

// The length is tested as well because an empty string holds no wrong character and would pass the
// search alone. Capital hex digits are refused. The same form serves for the token and for its
// key.
bool IsPushToken(const std::string& token) {
    return token.size() == 64 && token.find_first_not_of("0123456789abcdef") == std::string::npos;
}

} // namespace

// Sends the pair known so far, unchecked, and hands `done` the pair the server answers with.
// `done` gets either two well-formed strings or two empty ones, never half a pair, so an empty
// token is the sign of failure.
void HttpBackendService::RegisterPush(const std::string& knownToken, const std::string& knownKey,
                                      PushRegistered done) {
    if (m_base.empty()) {
        // Scheduled rather than called directly, so `done` does not run inside RegisterPush, just
        // as with a real answer.
        m_scheduler.Schedule(
            0.0f, [done = std::move(done)] { done("", ""); }, m_life);
        return;
    }
    HttpRequest request;
    request.method = "POST";
    request.url = m_base + "/push/register";
    request.headers = {"Content-Type: application/json"};
    request.body = nlohmann::json{{"token", knownToken}, {"key", knownKey}}.dump();
    m_http.Send(
        std::move(request),
        [done = std::move(done)](const HttpResponse& response) {
            // Parsing with exceptions off yields a discarded value for bad JSON, and a failed
            // response yields null. Neither is an object, so the one check below covers both.
            const nlohmann::json answer =
                response.ok ? nlohmann::json::parse(response.body, nullptr, false) : nullptr;
            if (!answer.is_object()) {
                Log::Format("[Backend] push registration failed: {}",
                            response.ok ? "the answer is not a JSON object" : response.error);
                done("", "");
                return;
            }
            // A missing member or one of another type becomes "", which IsPushToken then refuses.
            // The presence test comes first because [] on a const object needs an existing key.
            const auto text = [&answer](const char* name) {
                return answer.contains(name) && answer[name].is_string() ? answer[name].get<std::string>()
                                                                         : std::string();
            };
            const std::string token = text("token");
            const std::string key = text("key");
            if (!IsPushToken(token) || !IsPushToken(key)) {
                Log::Write("[Backend] push registration failed: the answer holds no token and key");
                done("", "");
                return;
            }
            done(token, key);
        },
        m_life);
}

// Needs no sign-in: the push key, not the user's token, goes into the Authorization header. A
// malformed token or key fails without a request.
void HttpBackendService::FetchPushMessages(
    const std::string& token, const std::string& key,
    std::function<void(bool ok, const nlohmann::json& messages)> done) {
    if (m_base.empty() || !IsPushToken(token) || !IsPushToken(key)) {
        m_scheduler.Schedule(
            0.0f, [done = std::move(done)] { done(false, nlohmann::json::array()); }, m_life);
        return;
    }
    HttpRequest request;
    // Both are hex digits: nothing to escape in the query.
    request.url = m_base + "/push/messages?token=" + token;
    request.headers = {"Authorization: Bearer " + key};
    m_http.Send(
        std::move(request),
        [done = std::move(done)](const HttpResponse& response) {
            const nlohmann::json answer =
                response.ok ? nlohmann::json::parse(response.body, nullptr, false) : nullptr;
            if (!answer.is_object() || !answer.contains("messages") || !answer["messages"].is_array()) {
                Log::Format("[Backend] push fetch failed: {}",
                            response.ok ? "the answer is not a JSON object with messages" : response.error);
                done(false, nlohmann::json::array());
                return;
            }
            // An empty array with true means an empty queue, while a failure passes false. The
            // array belongs to `answer`, which ends with this callback, so a receiver that keeps
            // the messages must copy them.
            done(true, answer["messages"]);
        },
        m_life);
}

} // namespace Quenbrook
