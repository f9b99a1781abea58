#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/services/AnalyticsRecorder.h"
#include "game/services/local/ISocialService.h"

namespace Quenbrook {

class Scheduler;
class SceneManager;

// The social network on this machine: initialisation succeeds at once, a login shows the
// network's own screen with three test accounts of fixed ids, and the session is kept in the
// persistent folder until a logout, as the network's app keeps it. Every call goes to the
// recorder under "social".
class LocalSocialService final : public ISocialService {
public:
    struct Account {
        std::string id;
        std::string name;
    };
    // The accounts a player may log in with, in the order the login screen shows them.
    static const std::vector<Account>& Accounts();
    static constexpr const char* kSessionFile = "social_session.json";

    LocalSocialService(AnalyticsRecorder& recorder, const std::filesystem::path& persistentDir,
                       Scheduler& scheduler, SceneManager& scenes);
    bool IsInitialized() const override { return m_bInitialized; }
    void Init(std::function<void(bool succeeded)> onInitComplete) override;
    void ActivateApp() override;
    void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                     const EventFields& parameters) override;
    void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                  std::function<void(const SocialLoginResult&)> done) override;
    bool IsLoggedIn() const override { return !m_userId.empty(); }
    std::string AccessTokenUserId() const override { return m_userId; }
    void LogOut() override;
    void GraphGet(const std::string& query,
                  std::function<void(const std::optional<std::string>& json)> done) override;
    void ShareLink(const std::string& url, std::function<void(int result)> done) override;
    // The image share of the network's own app: the same dialog, naming the picture's file.
    void ShareImage(const std::string& path, std::function<void(int result)> done);

private:
    void Finish(const SocialLoginResult& result, const std::function<void(const SocialLoginResult&)>& done);
    void StoreSession();
    void OpenShare(const std::string& shown, std::function<void(int result)> done);

    AnalyticsRecorder& m_recorder;
    std::filesystem::path m_sessionPath;
    Scheduler& m_scheduler;
    SceneManager& m_scenes;
    bool m_bInitialized = false;
    bool m_bLoginOpen = false;
    bool m_bShareOpen = false;
    std::string m_userId;
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};

} // namespace Quenbrook
