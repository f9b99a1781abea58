#pragma once

#include <memory>
#include <string>

#include "game/services/AnalyticsRecorder.h"
#include "game/services/local/IBackendService.h"

namespace Quenbrook {

class HttpClient;
class Scheduler;
struct HttpResponse;

// The mobile backend over HTTP: our own server (server/) at the address of this run. Without an
// address the dependency check answers "missing" and nothing else is ever sent. Analytics events
// go to the recorder: the server keeps none. The sign-in's token travels only in the
// Authorization header.
class HttpBackendService final : public IBackendService {
public:
    HttpBackendService(AnalyticsRecorder& recorder, Scheduler& scheduler, HttpClient& http);

    // "" is no backend. A trailing "/" is dropped.
    void SetAddress(std::string baseUrl);
    const std::string& Address() const { return m_base; }

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> onResult) override;
    void LogAnalyticsEvent(const std::string& name, const TextPairs& parameters) override;
    void SignInAnonymously(const std::string& savedToken,
                           std::function<void(const BackendSignIn&)> done) override;
    void GetValue(const DatabasePath& path, ReplyCallback done) override;
    void SetValue(const DatabasePath& path, const nlohmann::json& value, ReplyCallback done) override;
    void UpdateChildren(const DatabasePath& path, const nlohmann::json& children,
                        ReplyCallback done) override;
    void RemoveValue(const DatabasePath& path, ReplyCallback done) override;
    void FetchRemoteConfig(
        std::function<void(bool ok, const std::map<std::string, std::string>& values)> done) override;

    void RegisterPush(const std::string& knownToken, const std::string& knownKey,
                      PushRegistered done) override;
    void FetchPushMessages(const std::string& token, const std::string& key,
                           std::function<void(bool ok, const nlohmann::json& messages)> done) override;
    // What a key of the database may be: letters, digits, "_" and "-", 1 to 128 of them.
    static bool IsValidSegment(const std::string& segment);

private:
    void Database(const std::string& method, const DatabasePath& path, const std::string& body,
                  ReplyCallback done);
    void SignUp(std::function<void(const BackendSignIn&)> done);
    // Fails `done` on the next frame, as an answer would arrive.
    void FailLater(ReplyCallback done, std::string error);

    AnalyticsRecorder& m_recorder;
    Scheduler& m_scheduler;
    HttpClient& m_http;
    std::string m_base;
    std::string m_token;
    uint64_t m_databaseLane = 0;
    // Answers still on their way die with the service.
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};

} // namespace Quenbrook
