#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/services/EventFields.h"

namespace Quenbrook {

// What the backend's check of its own dependencies found.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdaterequired,
    UnavailableOther,
};
const char* DependencyStatusName(DependencyStatus status);

// A node of the backend's database, one key a segment from the root.
using DatabasePath = std::vector<std::string>;

// The end of a sign-in. On success the token is what proves the user from now on; it is a
// credential and never reaches a log.
struct BackendSignIn {
    bool ok = false;
    std::string uid;
    std::string token;
    std::string error;
};

// The end of a database request: for a read, the node's value (null when it has none).
struct BackendReply {
    bool ok = false;
    nlohmann::json value;
    std::string error;
};

// The mobile backend: its dependency check, analytics, anonymous sign-in, the realtime database
// and remote configuration. Every answer arrives on the main loop, never inside the call.
class IBackendService {
public:
    using ReplyCallback = std::function<void(const BackendReply&)>;

    virtual ~IBackendService() = default;
    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> onResult) = 0;
    virtual void LogAnalyticsEvent(const std::string& name, const TextPairs& parameters) = 0;

    // Signs in as the user savedToken belongs to; a token the backend no longer knows (or none)
    // signs up a new anonymous user. The database requests that follow carry the result's token.
    virtual void SignInAnonymously(const std::string& savedToken,
                                   std::function<void(const BackendSignIn&)> done) = 0;

    // Database requests run one at a time in the order they are made, so the last write wins.
    virtual void GetValue(const DatabasePath& path, ReplyCallback done) = 0;
    // Replaces the node; a null value deletes it.
    virtual void SetValue(const DatabasePath& path, const nlohmann::json& value, ReplyCallback done) = 0;
    // Replaces the named children of the node and leaves the others.
    virtual void UpdateChildren(const DatabasePath& path, const nlohmann::json& children,
                                ReplyCallback done) = 0;
    virtual void RemoveValue(const DatabasePath& path, ReplyCallback done) = 0;

    // The remote-configuration values by key, as texts; ok false when they could not be fetched.
    virtual void FetchRemoteConfig(
        std::function<void(bool ok, const std::map<std::string, std::string>& values)> done) = 0;

    // Push messages. The token names the device; the key fetches its queue and stays secret.
    // Registration answers the pair to use: the known one while the backend still knows it, else a
    // new one; empty texts when it failed.
    using PushRegistered = std::function<void(const std::string& token, const std::string& key)>;
    virtual void RegisterPush(const std::string& knownToken, const std::string& knownKey,
                              PushRegistered done) = 0;
    // The messages queued for the token, each as sent (any JSON value); ok false when the fetch failed.
    virtual void FetchPushMessages(const std::string& token, const std::string& key,
                                   std::function<void(bool ok, const nlohmann::json& messages)> done) = 0;
};

} // namespace Quenbrook
