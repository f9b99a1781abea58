/*
 * Serves the game's HTTP interface: anonymous sign-up, remote config, stored files and a JSON
 * database addressed by URL path. Routes registers the handlers once, in the constructor; Bind
 * must succeed before Run, which blocks until Stop is called. A database request passes through
 * SignedInUser, the path check, the body parser and CheckWrite before it reaches the store, and
 * the first step that fails answers and ends it. Errors go out as a JSON object with an "error"
 * text.
 */
#include "server/BackendServer.h"

#include "server/AccessRules.h"
#include "server/Credentials.h"
#include "server/NodeRows.h"
#include "server/RequestBody.h"
#include "server/StorageFiles.h"

#include <httplib.h>

#include <iostream>

namespace Quenbrook::Backend {

namespace {

constexpr const char* kJson = "application/json";
constexpr std::string_view kBearer = "Bearer ";
// A token is 64 hex digits; anything much longer is not worth hashing.
constexpr size_t kMaxAuthorizationLength = 256;

// Unscoped, so that a value converts to the int that Database and MethodName take.
enum Method { kGet, kPut, kPatch, kDelete };

void Answer(httplib::Response& response, int status, const nlohmann::json& body) {
    response.status = status;
    response.set_content(body.dump(), kJson);
}

void Fail(httplib::Response& response, int status, const std::string& message) {
    Answer(response, status, {{"error", message}});
}

const char* MethodName(int method) {
    switch (method) {
    case kPut:
        return "PUT";
    case kPatch:
        return "PATCH";
    case kDelete:
        return "DELETE";
    default:
        return "GET";
    }
}

} // namespace

BackendServer::BackendServer(std::unique_ptr<NodeStore> store, ServedFiles files, LogSink log)
    : m_store(std::move(store)), m_files(std::move(files)), m_log(std::move(log)),
      m_http(std::make_unique<httplib::Server>()) {
    // Handlers call m_log without testing it, so an empty sink is replaced by one that writes to
    // stderr.
    if (!m_log) {
        m_log = [](const std::string& line) { std::cerr << line << '\n'; };
    }
    Routes();
}

BackendServer::~BackendServer() = default;

std::optional<int> BackendServer::Bind(const std::string& address, int port) {
    // Port 0 lets the system choose, and the caller learns the chosen port from the result;
    // nullopt means that binding failed.
    if (port == 0) {
        const int bound = m_http->bind_to_any_port(address);
        return bound > 0 ? std::optional<int>(bound) : std::nullopt;
    }
    return m_http->bind_to_port(address, port) ? std::optional<int>(port) : std::nullopt;
}

bool BackendServer::Run() {
    return m_http->listen_after_bind();
}

void BackendServer::Stop() {
    m_http->stop();
}

bool BackendServer::Running() const {
    return m_http->is_running();
}

std::optional<std::string> BackendServer::SignedInUser(const httplib::Request& request) {
    const std::string header = request.get_header_value("Authorization");
    // A missing header reads as an empty string and fails the prefix test. The limit covers the
    // whole header, prefix included: a normal one is 7 + 64 = 71 characters.
    if (!header.starts_with(kBearer) || header.size() > kMaxAuthorizationLength) {
        return std::nullopt;
    }
    // The store knows tokens only by their hash, as the sign-up saved them.
    return m_store->UserForToken(TokenHash(std::string_view(header).substr(kBearer.size())));
}

void BackendServer::Routes() {
    httplib::Server& http = *m_http;
    http.set_payload_max_length(kMaxBodyBytes);
    // Answers are small and go out in pieces; waiting for an acknowledgement between them would
    // cost every request a delayed-ACK round.
    http.set_tcp_nodelay(true);
    // An idle kept-alive connection holds one of the pool's threads (and a stopping server) until
    // it times out: a second is plenty for a client's next write to reuse it.
    http.set_keep_alive_timeout(1);
    // The request line only: headers carry the token, and bodies carry the players' data.
    http.set_logger([this](const httplib::Request& request, const httplib::Response& response) {
        m_log("[backend] " + request.method + " " + request.path + " " + std::to_string(response.status));
    });
    // Refusals httplib makes itself (an unknown route, a body over the limit) answer in the same
    // form as ours.
    const httplib::Server::HandlerWithResponse errors = [](const httplib::Request&,
                                                           httplib::Response& response) {
        // A handler that failed on its own has already written its message, which must not be
        // replaced.
        if (!response.body.empty()) {
            return httplib::Server::HandlerResponse::Unhandled;
        }
        Fail(response, response.status,
             response.status == 413   ? "body larger than 1 MiB"
             : response.status == 404 ? "no such route"
                                      : "refused");
        return httplib::Server::HandlerResponse::Handled;
    };
    http.set_error_handler(errors);
    http.set_exception_handler(
        [this](const httplib::Request& request, httplib::Response& response, std::exception_ptr error) {
            // Stays "unknown" when the thrown object is not a std::exception.
            std::string what = "unknown";
            try {
                std::rethrow_exception(std::move(error));
            } catch (const std::exception& e) {
                what = e.what();
            } catch (...) {
            }
            m_log("[backend] " + request.method + " " + request.path + " failed: " + what);
            // The details go to the log alone; the client gets a fixed sentence.
            Fail(response, 500, "the server could not complete the request");
        });

    // The sign-up has no body to read, and many clients send it without a Content-Length, which
    // httplib would refuse before any route: it is answered ahead of routing.
    http.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
        if (request.method != "POST" || request.path != "/auth/anonymous") {
            return httplib::Server::HandlerResponse::Unhandled;
        }
        const std::string uid = NewUserId();
        const std::string token = NewToken();
        // Only the hash is stored, so this answer is the one time the token can be handed out.
        m_store->AddUser(uid, TokenHash(token));
        Answer(response, 200, {{"uid", uid}, {"token", token}});
        return httplib::Server::HandlerResponse::Handled;
    });
    http.Get("/auth/user", [this](const httplib::Request& request, httplib::Response& response) {
        const std::optional<std::string> uid = SignedInUser(request);
        if (!uid) {
            Fail(response, 401, "no valid token");
            return;
        }
        Answer(response, 200, {{"uid", *uid}});
    });
    // The first matching route wins, so this one has to be registered ahead of the database
    // pattern, which also matches its path.
    http.Get("/.info/connected.json",
             [](const httplib::Request&, httplib::Response& response) { Answer(response, 200, true); });
    http.Get("/remote-config", [this](const httplib::Request&, httplib::Response& response) {
        Answer(response, 200, m_files.remoteConfig);
    });
    http.Get(R"(/storage/(.+))", [this](const httplib::Request& request, httplib::Response& response) {
        std::optional<std::string> bytes;
        if (m_files.storageFolder) {
            bytes = ReadStorageFile(*m_files.storageFolder, request.matches[1].str());
        }
        // An unset storage folder and an unreadable file give the same answer.
        if (!bytes) {
            Fail(response, 404, "no such file");
            return;
        }
        response.set_content(*bytes, "application/octet-stream");
    });

    PushRoutes();

    // Matches any path ending in ".json", which is why it is registered last.
    const std::string database = R"(/.*\.json)";
    http.Get(database, [this](const httplib::Request& q, httplib::Response& r) { Database(q, r, kGet); });
    http.Put(database, [this](const httplib::Request& q, httplib::Response& r) { Database(q, r, kPut); });
    http.Patch(database, [this](const httplib::Request& q, httplib::Response& r) { Database(q, r, kPatch); });
    http.Delete(database,
                [this](const httplib::Request& q, httplib::Response& r) { Database(q, r, kDelete); });
}

void BackendServer::Database(const httplib::Request& request, httplib::Response& response, int method) {
    const std::optional<std::string> uid = SignedInUser(request);
    if (!uid) {
        Fail(response, 401, "no valid token");
        return;
    }
    const std::optional<NodePath> path = NodePath::FromUrl(request.path);
    if (!path) {
        Fail(response, 400,
             "a path segment is not 1 to 128 of A-Z a-z 0-9 _ -, or the path is deeper than 32");
        return;
    }
    // Push data lives in the same store but is kept out of this interface. A PATCH at the root
    // gets past this test, but CheckWrite accepts only its own two top-level names.
    if (!path->IsRoot() && path->Segments().front() == kPushRoot) {
        Fail(response, 403, "not part of the database");
        return;
    }
    if (method == kGet) {
        nlohmann::json value = m_store->Read(*path);
        // Reading the root would otherwise include the push data, which the test above refuses
        // only when it is named in the path.
        if (path->IsRoot() && value.is_object()) {
            value.erase(kPushRoot);
        }
        Answer(response, 200, value);
        return;
    }
    // Stays null for a DELETE, so a deletion travels on as a write of null.
    nlohmann::json value;
    if (method != kDelete) {
        auto parsed = ParseRequestBody(request.body);
        if (const auto* error = std::get_if<BodyError>(&parsed)) {
            Fail(response, error->status, error->message);
            return;
        }
        value = std::move(std::get<nlohmann::json>(parsed));
    }
    std::vector<NodeWrite> writes;
    WriteMethod rule = WriteMethod::Put;
    if (method == kPatch) {
        if (!value.is_object()) {
            Fail(response, 400, "a PATCH body is an object of children");
            return;
        }
        // Each child becomes a write of its own, so children the body does not name keep their
        // values. A PATCH of {"a": 1, "b": 2} at uc_users/X writes uc_users/X/a and uc_users/X/b.
        for (const auto& [name, child] : value.items()) {
            writes.push_back({path->Child(name), child});
        }
        rule = WriteMethod::Patch;
    } else {
        // Copied, not moved, because the answer at the end still needs the value.
        writes.push_back({*path, value});
        rule = method == kDelete ? WriteMethod::Delete : WriteMethod::Put;
    }
    // The rule matters as well as the writes: a player record that was handed over may be deleted
    // by its new owner, but not put or patched.
    WriteVerdict verdict = CheckWrite(*uid, rule, writes, *m_store);
    if (!verdict.allowed) {
        Fail(response, 403, std::string(MethodName(method)) + " is not allowed here");
        return;
    }
    // The handovers go in with the writes that caused them, so that the new owner can later delete
    // the old record.
    m_store->Write(writes, verdict.handovers);
    Answer(response, 200, PruneEmpty(value));
}

} // namespace Quenbrook::Backend
