/*
 * Turns the game's backend calls into HTTP requests against one base address and hands the parsed
 * answers to callbacks. A sign-in has to succeed first: it stores the token that the database
 * calls send, and until then they fail without a request. Reads and writes of the database all
 * pass through Database(), which checks the path, sends on one shared lane and parses the reply.
 * Without an address, requests are answered with a failure through the scheduler. Scheduled and
 * HTTP callbacks alike carry m_life, which ties them to the service's lifetime.
 */
#include "game/services/backend/HttpBackendService.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/net/HttpClient.h"

namespace Quenbrook {

namespace {

constexpr size_t kMaxSegment = 128;
constexpr size_t kTokenHexDigits = 64;

// Joins the segments as they are: {"users", "u1"} gives "/users/u1" and an empty path gives "/".
// Nothing is escaped, so Database checks the segments before this text goes into a URL; in log
// lines it may hold unchecked ones.
std::string PathText(const DatabasePath& path) {
    std::string text;
    for (const std::string& segment : path) {
        text += "/" + segment;
    }
    return text.empty() ? "/" : text;
}

// Lowercase only. The characters are taken as unsigned because std::isdigit is undefined for
// negative values.
bool IsHexToken(const std::string& token) {
    return token.size() == kTokenHexDigits && std::all_of(token.begin(), token.end(), [](unsigned char c) {
               return std::isdigit(c) || (c >= 'a' && c <= 'f');
           });
}

// The uid of an answer {"uid":U,...}, or "" when the answer has no such member of the right form.
std::string UidOf(const nlohmann::json& answer) {
    // A null or discarded value is no object, so callers can pass in the result of a failed parse.
    if (!answer.is_object() || !answer.contains("uid") || !answer["uid"].is_string()) {
        return "";
    }
    std::string uid = answer["uid"].get<std::string>();
    // The uid has to be usable as a database key, so one with a "/" or a "." counts as no uid.
    return HttpBackendService::IsValidSegment(uid) ? uid : "";
}

} // namespace

HttpBackendService::HttpBackendService(AnalyticsRecorder& recorder, Scheduler& scheduler, HttpClient& http)
    : m_recorder(recorder), m_scheduler(scheduler), m_http(http), m_databaseLane(http.NewLane()) {}

void HttpBackendService::SetAddress(std::string baseUrl) {
    // Paths are appended with their own leading "/", so trailing ones have to go: "base//" becomes
    // "base", and "/" alone becomes "", which means no backend.
    while (!baseUrl.empty() && baseUrl.back() == '/') {
        baseUrl.pop_back();
    }
    m_base = std::move(baseUrl);
}

// With "/" refused, one segment cannot add a level to a path, and the allowed characters need no
// escaping in a URL.
bool HttpBackendService::IsValidSegment(const std::string& segment) {
    return !segment.empty() && segment.size() <= kMaxSegment &&
           std::all_of(segment.begin(), segment.end(),
                       [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-'; });
}

// The check is recorded even when there is no address. The result is Available only if the server
// answers with the JSON value true; a failed request or another body gives UnavailableOther.
void HttpBackendService::CheckAndFixDependencies(std::function<void(DependencyStatus)> onResult) {
    m_recorder.RecordSetup("backend", "checkDependencies", EventFields::object());
    if (m_base.empty()) {
        m_scheduler.Schedule(
            0.0f,
            [onResult = std::move(onResult)] {
                if (onResult) {
                    onResult(DependencyStatus::UnavailableMissing);
                }
            },
            m_life);
        return;
    }
    m_http.Get(
        m_base + "/.info/connected.json",
        [onResult = std::move(onResult)](const HttpResponse& response) {
            const bool connected =
                response.ok && nlohmann::json::parse(response.body, nullptr, false) == nlohmann::json(true);
            if (onResult) {
                onResult(connected ? DependencyStatus::Available : DependencyStatus::UnavailableOther);
            }
        },
        m_life);
}

void HttpBackendService::LogAnalyticsEvent(const std::string& name, const TextPairs& parameters) {
    m_recorder.RecordEvent("backend", name, FromTextPairs(parameters));
}

// Reuses the saved token if the server still accepts it, and otherwise makes a new user only for a
// malformed token or a 401. Other failures are reported instead, so a dropped connection does not
// swap the player's user for a new one.
void HttpBackendService::SignInAnonymously(const std::string& savedToken,
                                           std::function<void(const BackendSignIn&)> done) {
    if (m_base.empty()) {
        m_scheduler.Schedule(
            0.0f,
            [done = std::move(done)] {
                if (done) {
                    done({false, "", "", "no backend address"});
                }
            },
            m_life);
        return;
    }
    if (!IsHexToken(savedToken)) {
        SignUp(std::move(done));
        return;
    }
    HttpRequest request;
    request.url = m_base + "/auth/user";
    request.headers = {"Authorization: Bearer " + savedToken};
    // The lambda is mutable so that it can move `done` on into SignUp; a const capture would only
    // be copied.
    m_http.Send(
        std::move(request),
        [this, savedToken, done = std::move(done)](const HttpResponse& response) mutable {
            if (response.status == 401) {
                // The backend no longer knows this user: a new one.
                SignUp(std::move(done));
                return;
            }
            std::string uid = response.ok ? UidOf(nlohmann::json::parse(response.body, nullptr, false)) : "";
            if (uid.empty()) {
                std::string error = response.ok ? "the answer of /auth/user is not a user" : response.error;
                Log::Format("[Backend] sign-in failed: {}", error);
                done({false, "", "", error});
                return;
            }
            // Set before `done` runs, so the callback can start database calls at once. A failed
            // attempt leaves the member as it was.
            m_token = savedToken;
            done({true, uid, savedToken, ""});
        },
        m_life);
}

void HttpBackendService::SignUp(std::function<void(const BackendSignIn&)> done) {
    HttpRequest request;
    request.method = "POST";
    request.url = m_base + "/auth/anonymous";
    m_http.Send(
        std::move(request),
        [this, done = std::move(done)](const HttpResponse& response) {
            nlohmann::json answer =
                response.ok ? nlohmann::json::parse(response.body, nullptr, false) : nullptr;
            std::string uid = UidOf(answer);
            std::string token;
            if (answer.is_object() && answer.contains("token") && answer["token"].is_string()) {
                token = answer["token"].get<std::string>();
            }
            // Both parts are needed: the uid for the caller, the token for later requests. If
            // either is missing or malformed, nothing is stored.
            if (uid.empty() || !IsHexToken(token)) {
                std::string error =
                    response.ok ? "the answer of /auth/anonymous is not a new user" : response.error;
                Log::Format("[Backend] sign-up failed: {}", error);
                done({false, "", "", error});
                return;
            }
            m_token = token;
            done({true, uid, token, ""});
        },
        m_life);
}

void HttpBackendService::FailLater(ReplyCallback done, std::string error) {
    m_scheduler.Schedule(
        0.0f,
        [done = std::move(done), error = std::move(error)] {
            // Database callers may pass an empty callback when the result does not matter to them.
            if (done) {
                done({false, nullptr, error});
            }
        },
        m_life);
}

// Sends one database request and reports through `done` exactly once, if it is set. The value is
// null on failure, but a successful answer can be null as well, so callers have to test the
// success flag and not the value.
void HttpBackendService::Database(const std::string& method, const DatabasePath& path,
                                  const std::string& body, ReplyCallback done) {
    const std::string where = PathText(path);
    // A missing address and a missing token give the same error.
    if (m_base.empty() || m_token.empty()) {
        FailLater(std::move(done), "not signed in");
        return;
    }
    // One bad segment stops the whole request before it is sent; {"users", "a/b"} fails on its
    // second.
    for (const std::string& segment : path) {
        if (!IsValidSegment(segment)) {
            Log::Format("[Backend] {} {} not sent: a key may hold only letters, digits, '_' and '-'", method,
                        where);
            FailLater(std::move(done), "invalid path");
            return;
        }
    }
    HttpRequest request;
    request.method = method;
    // {"users", "u1"} ends in "/users/u1.json", and the root in "/.json".
    request.url = m_base + (path.empty() ? "/" : where) + ".json";
    request.headers = {"Authorization: Bearer " + m_token, "Content-Type: application/json"};
    request.body = body;
    request.lane = m_databaseLane;
    m_http.Send(
        std::move(request),
        [method, where, done = std::move(done)](const HttpResponse& response) {
            if (!response.ok) {
                Log::Format("[Backend] {} {} failed: {}", method, where, response.error);
                if (done) {
                    done({false, nullptr, response.error});
                }
                return;
            }
            nlohmann::json value = nlohmann::json::parse(response.body, nullptr, false);
            // Only unparsable text is refused here, so a scalar or null passes as a value. An
            // empty body does not parse, so a write also needs JSON in its answer to count as
            // done.
            if (value.is_discarded()) {
                Log::Format("[Backend] {} {}: the answer is not JSON", method, where);
                if (done) {
                    done({false, nullptr, "the answer is not JSON"});
                }
                return;
            }
            if (done) {
                done({true, std::move(value), ""});
            }
        },
        m_life);
}

void HttpBackendService::GetValue(const DatabasePath& path, ReplyCallback done) {
    Database("GET", path, "", std::move(done));
}

void HttpBackendService::SetValue(const DatabasePath& path, const nlohmann::json& value, ReplyCallback done) {
    Database("PUT", path, value.dump(), std::move(done));
}

void HttpBackendService::UpdateChildren(const DatabasePath& path, const nlohmann::json& children,
                                        ReplyCallback done) {
    // An empty object passes and is sent; an array, a scalar or null is refused.
    if (!children.is_object()) {
        Log::Format("[Backend] PATCH {} not sent: the children are not an object", PathText(path));
        FailLater(std::move(done), "not an object");
        return;
    }
    Database("PATCH", path, children.dump(), std::move(done));
}

void HttpBackendService::RemoveValue(const DatabasePath& path, ReplyCallback done) {
    Database("DELETE", path, "", std::move(done));
}

// Needs no sign-in and sends no token. Values arrive as text whatever their JSON type, so readers
// of the map do their own conversion.
void HttpBackendService::FetchRemoteConfig(
    std::function<void(bool ok, const std::map<std::string, std::string>& values)> done) {
    if (m_base.empty()) {
        m_scheduler.Schedule(
            0.0f,
            [done = std::move(done)] {
                if (done) {
                    done(false, {});
                }
            },
            m_life);
        return;
    }
    m_http.Get(
        m_base + "/remote-config",
        [done = std::move(done)](const HttpResponse& response) {
            nlohmann::json answer =
                response.ok ? nlohmann::json::parse(response.body, nullptr, false) : nullptr;
            if (!answer.is_object()) {
                Log::Format("[Backend] GET /remote-config failed: {}",
                            response.ok ? "the answer is not a JSON object" : response.error);
                done(false, {});
                return;
            }
            std::map<std::string, std::string> values;
            for (const auto& [key, value] : answer.items()) {
                // Strings are taken directly because dump() would keep their quotes: "on" stays
                // on, 5 becomes 5, and a nested object becomes its JSON text.
                values[key] = value.is_string() ? value.get<std::string>() : value.dump();
            }
            done(true, values);
        },
        m_life);
}

} // namespace Quenbrook
