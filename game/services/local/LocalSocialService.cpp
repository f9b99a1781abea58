/*
 * Plays the social network with a fixed account list, two overlays and a small session file. A
 * login ends in Finish, either from the scheduler or from the login overlay's callback, and the
 * chosen id in m_userId then decides IsLoggedIn and what GraphGet answers. The constructor
 * restores that id from the file, a login writes it and a logout removes it. Logins and shares
 * each allow one open overlay at a time, tracked by their own flag. Callbacks that may outlive the
 * service are tied to m_life.
 */
#include "game/services/local/LocalSocialService.h"

#include <algorithm>

#include "engine/core/DurableFile.h"
#include "engine/core/FileBytes.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/SceneManager.h"
#include "game/services/local/SocialLoginOverlay.h"
#include "game/services/local/SocialShareOverlay.h"

namespace Quenbrook {

namespace {

// Builds the nested shape of a graph profile, with the picture's address under picture.data.url.
// That address is made from the account's id, so it is the same on every run.
nlohmann::json Profile(const LocalSocialService::Account& account) {
    return {{"id", account.id},
            {"name", account.name},
            {"picture", {{"data", {{"url", "local-social://picture/" + account.id}}}}}};
}

// Gives null for an id not in the list, including the empty id of a logged-out player, which
// GraphGet relies on. The pointer stays valid because the list is static and constant.
const LocalSocialService::Account* FindAccount(const std::string& id) {
    const auto& accounts = LocalSocialService::Accounts();
    auto it = std::find_if(accounts.begin(), accounts.end(), [&id](const auto& a) { return a.id == id; });
    return it == accounts.end() ? nullptr : &*it;
}

} // namespace

const std::vector<LocalSocialService::Account>& LocalSocialService::Accounts() {
    // The position in this list is the index the login overlay reports: index 1 logs in as
    // 100000000000002. Stored sessions hold the id instead, so changing an id ends the sessions
    // kept under it.
    static const std::vector<Account> accounts = {
        {"100000000000001", "Ana García"},
        {"100000000000002", "Lucas Martín"},
        {"100000000000003", "Sofía Ruiz"},
    };
    return accounts;
}

LocalSocialService::LocalSocialService(AnalyticsRecorder& recorder,
                                       const std::filesystem::path& persistentDir, Scheduler& scheduler,
                                       SceneManager& scenes)
    : m_recorder(recorder), m_scheduler(scheduler), m_scenes(scenes) {
    // Without a folder m_sessionPath stays empty, which StoreSession and LogOut take as "keep
    // nothing on disk"; a login then lasts as long as this object.
    if (persistentDir.empty()) {
        return;
    }
    m_sessionPath = persistentDir / kSessionFile;
    std::string text;
    // An unreadable file, such as one that doesn't exist yet, simply means starting logged out,
    // with no log line.
    if (!ReadFileBytes(m_sessionPath, text)) {
        return;
    }
    // The false turns off parse exceptions: malformed text yields a discarded value, which fails
    // the is_object test below.
    nlohmann::json session = nlohmann::json::parse(text, nullptr, false);
    // The order matters: get<std::string>() throws on another type, so the type is checked first.
    // The lookup comes last and refuses ids that are not in the list.
    if (session.is_object() && session.contains("userId") && session["userId"].is_string() &&
        FindAccount(session["userId"].get<std::string>())) {
        m_userId = session["userId"].get<std::string>();
    } else {
        Log::Format("[Social] {} is not a session of this machine's accounts; logged out",
                    m_sessionPath.string());
    }
}

void LocalSocialService::Init(std::function<void(bool succeeded)> onInitComplete) {
    m_recorder.RecordSetup("social", "init", EventFields::object());
    // Set before the callback, which runs inside this call and may already ask IsInitialized.
    m_bInitialized = true;
    if (onInitComplete) {
        onInitComplete(true);
    }
}

void LocalSocialService::ActivateApp() {
    m_recorder.RecordSetup("social", "activateApp", EventFields::object());
}

void LocalSocialService::LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                                     const EventFields& parameters) {
    // Put together by hand because valueToSum sits beside "fields" and not within it. It is left
    // out when absent, so a plain event differs from one with a sum of 0. Parameters that aren't
    // an object, such as null, become an empty one.
    EventFields call = {{"service", "social"},
                        {"kind", "event"},
                        {"name", name},
                        {"fields", parameters.is_object() ? parameters : EventFields::object()}};
    if (valueToSum) {
        call["valueToSum"] = *valueToSum;
    }
    m_recorder.Record(std::move(call));
}

void LocalSocialService::LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                                  std::function<void(const SocialLoginResult&)> done) {
    m_recorder.RecordSetup("social", "login", {{"permissions", permissions}});
    if (IsLoggedIn()) {
        // The network's app remembers the player: the answer comes without a screen.
        SocialLoginResult result{true, true, m_userId, nlohmann::json{{"userId", m_userId}}.dump()};
        // Deferred so that done never runs inside the login call. The lambda uses this, so passing
        // m_life is what ties it to the service's lifetime.
        m_scheduler.Schedule(
            0.0f, [this, result, done = std::move(done)] { Finish(result, done); }, m_life);
        return;
    }
    if (m_bLoginOpen) {
        // A second tap while the screen is up: the network answers the first one only.
        SocialLoginResult result{true, false, "", R"({"error":"a login is already in progress"})"};
        m_scheduler.Schedule(
            0.0f, [this, result, done = std::move(done)] { Finish(result, done); }, m_life);
        return;
    }
    m_bLoginOpen = true;
    std::vector<std::string> names;
    for (const Account& account : Accounts()) {
        names.push_back(account.name);
    }
    // The overlay hangs under the persistent root and may outlast this service. The token lets its
    // callback notice that before touching any member.
    LifeToken life = m_life;
    BuildSocialLoginOverlay(
        m_scenes.PersistentRoot(), names, [this, life, done = std::move(done)](int index) {
            if (life.expired()) {
                return;
            }
            // Cleared before Finish, so done may start another login at once.
            m_bLoginOpen = false;
            // A cancel arrives as -1. The range is checked before the cast to size_t, which would
            // turn -1 into a huge index.
            if (index < 0 || index >= static_cast<int>(Accounts().size())) {
                Finish({true, false, "", R"({"cancelled":true})"}, done);
                return;
            }
            // The id is set and stored before Finish, so done already sees IsLoggedIn true and can
            // query the graph.
            m_userId = Accounts()[static_cast<size_t>(index)].id;
            StoreSession();
            Finish({true, true, m_userId, nlohmann::json{{"userId", m_userId}}.dump()}, done);
        });
}

// The common end of every login, granted or not. The result is recorded before done runs, so it
// precedes whatever the callback records.
void LocalSocialService::Finish(const SocialLoginResult& result,
                                const std::function<void(const SocialLoginResult&)>& done) {
    m_recorder.RecordSetup("social", "loginResult",
                           {{"loggedIn", result.loggedIn}, {"userId", result.userId}});
    if (done) {
        done(result);
    }
}

void LocalSocialService::StoreSession() {
    if (m_sessionPath.empty()) {
        return;
    }
    std::string why;
    // A failed write is only logged; the login still holds for this run.
    if (!WriteFileDurably(m_sessionPath, nlohmann::json{{"userId", m_userId}}.dump(), &why)) {
        Log::Format("[Social] the session could not be kept in {}: {}", m_sessionPath.string(), why);
    }
}

void LocalSocialService::LogOut() {
    m_recorder.RecordSetup("social", "logout", EventFields::object());
    m_userId.clear();
    if (!m_sessionPath.empty()) {
        // The error_code overload reports failure without throwing, and a file that is already
        // gone is no error.
        std::error_code ec;
        std::filesystem::remove(m_sessionPath, ec);
    }
}

void LocalSocialService::GraphGet(const std::string& query,
                                  std::function<void(const std::optional<std::string>& json)> done) {
    m_recorder.RecordSetup("social", "graph", {{"query", query}});
    std::optional<std::string> answer;
    // The answer is fixed now, for the user logged in at this moment, and delivered later. Queries
    // are matched as whole texts, so the same fields in another order give nothing, as does being
    // logged out. The friends are the accounts other than the player's own: two of the three.
    if (const Account* me = FindAccount(m_userId)) {
        if (query == "me?fields=id,name,picture") {
            answer = Profile(*me).dump();
        } else if (query == "me/friends?fields=id,name,picture") {
            nlohmann::json friends = nlohmann::json::array();
            for (const Account& account : Accounts()) {
                if (account.id != me->id) {
                    friends.push_back(Profile(account));
                }
            }
            answer = nlohmann::json{{"data", friends}}.dump();
        }
    }
    m_scheduler.Schedule(
        0.0f,
        [answer, done = std::move(done)] {
            if (done) {
                done(answer);
            }
        },
        m_life);
}

void LocalSocialService::ShareLink(const std::string& url, std::function<void(int result)> done) {
    // Checked before OpenShare sets the flag, so only a request that opens the dialog is recorded
    // as a share event.
    if (!m_bShareOpen) {
        m_recorder.RecordEvent("social", "share_link", {{"url", url}});
    }
    OpenShare(url, std::move(done));
}

void LocalSocialService::ShareImage(const std::string& path, std::function<void(int result)> done) {
    if (!m_bShareOpen) {
        m_recorder.RecordEvent("social", "share_image", {{"path", path}});
    }
    OpenShare(path, std::move(done));
}

// Serves both kinds of share; shown is the text displayed, a link or a file path. A refused
// request gets its 0 through the scheduler and leaves the open dialog and its flag alone.
void LocalSocialService::OpenShare(const std::string& shown, std::function<void(int result)> done) {
    if (m_bShareOpen) {
        // The network's dialog is already up: a second request fails at once.
        m_scheduler.Schedule(
            0.0f,
            [done = std::move(done)] {
                if (done) {
                    done(0);
                }
            },
            m_life);
        return;
    }
    m_bShareOpen = true;
    LifeToken life = m_life;
    BuildSocialShareOverlay(m_scenes.PersistentRoot(), shown,
                            [this, life, done = std::move(done)](int result) {
                                if (life.expired()) {
                                    return;
                                }
                                // Cleared before done, so the callback may open another share.
                                m_bShareOpen = false;
                                m_recorder.RecordSetup("social", "shareResult", {{"result", result}});
                                if (done) {
                                    done(result);
                                }
                            });
}

} // namespace Quenbrook
