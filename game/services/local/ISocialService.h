#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/services/EventFields.h"

namespace Quenbrook {

// The end of a login as the social network reports it. `answered` false is a login that came
// back with no result at all; `raw` is the network's own answer, for the log (it holds no token).
struct SocialLoginResult {
    bool answered = false;
    bool loggedIn = false;
    std::string userId;
    std::string raw;
};

// The social network's SDK: start-up, app events, login and graph queries.
class ISocialService {
public:
    virtual ~ISocialService() = default;
    virtual bool IsInitialized() const = 0;
    // onInitComplete hears whether initialisation succeeded.
    virtual void Init(std::function<void(bool succeeded)> onInitComplete) = 0;
    virtual void ActivateApp() = 0;
    // valueToSum is absent for plain events.
    virtual void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                             const EventFields& parameters) = 0;

    // Asks the player to log in with the given read permissions; the result arrives later on the
    // main loop.
    virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                          std::function<void(const SocialLoginResult&)> done) = 0;
    virtual bool IsLoggedIn() const = 0;
    // The logged-in user's id, "" when nobody is.
    virtual std::string AccessTokenUserId() const = 0;
    virtual void LogOut() = 0;
    // A graph GET such as "me?fields=id,name,picture"; the answer's JSON text, or nothing when the
    // query fails or nobody is logged in.
    virtual void GraphGet(const std::string& query,
                          std::function<void(const std::optional<std::string>& json)> done) = 0;
    // The network's link-share dialog for url; done hears 1 once it was posted, 0 otherwise.
    virtual void ShareLink(const std::string& url, std::function<void(int result)> done) = 0;
};

} // namespace Quenbrook
