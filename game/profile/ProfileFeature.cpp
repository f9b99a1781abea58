#include "game/profile/ProfileFeature.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/Engine.h"
#include "engine/scene/Node.h"
#include "game/foundation/events/EnumEventSystem.h"
#include "game/profile/AchievementDialog.h"
#include "game/profile/AchievementManager.h"
#include "game/profile/AchievementUi.h"
#include "game/profile/GamePlayerPanel.h"
#include "game/profile/ProfileUi.h"
#include "game/ui/base/DialogLayer.h"
#include "game/ui/seams/Features.h"

namespace Quenbrook {

namespace {

GamePlayerPanel* ScenePanel() {
    Node* node = Engine::Instance()->Scenes().SceneRoot().FindDeep("GamePlayerPanel");
    return node ? node->GetComponent<GamePlayerPanel>() : nullptr;
}

class Profile : public IPlayerProfile {
public:
    std::pair<std::string, std::string> AvatarInfo() const override {
        const AchievementManager& manager = *AchievementManager::Instance;
        return {AchievementManager::AvatarPicture(manager.CurrentAvatorID()), manager.CurrentNickName()};
    }
    // The home's avatar button and the player's own row of a ranking open it alike.
    void ShowProfile() override {
        if (GamePlayerPanel* panel = ScenePanel()) {
            panel->Show();
        }
    }
};

// The player's own ranking row asks for the profile on the bus.
class RankRowListener : public Component {
public:
    void OnEnable() override {
        EnumEventSystem::RegisterEvent(EnumEvent::ChallengeHead,
                                       EventListener::Make(this, &RankRowListener::OnHead, GetNode().Life()));
    }
    void OnDisable() override {
        EnumEventSystem::UnRegisterEvent(EnumEvent::ChallengeHead,
                                         EventListener::Make(this, &RankRowListener::OnHead));
    }

private:
    void OnHead(int /*key*/, const EventParams& /*params*/) {
        if (Features::instance && Features::instance->Profile()) {
            Features::instance->Profile()->ShowProfile();
        }
    }
};

// The home's achievement button.
class AchievementButton : public IHomeFeature {
public:
    std::string ButtonName() const override { return "BtAchievemet"; }
    void Open(Node& dialogLayer) override {
        Node* node = dialogLayer.Find("AchievementDialog");
        if (AchievementDialog* dialog = node ? node->GetComponent<AchievementDialog>() : nullptr) {
            dialog->Show();
        }
    }
};

void JoinScene(const std::string& scene) {
    Node& root = Engine::Instance()->Scenes().SceneRoot();
    Node* layer = root.FindDeep(DialogLayer::kName);
    if (!layer) {
        return;
    }
    ProfileUi::BuildGamePlayerPanel(*layer);
    if (scene == "Start") {
        AchievementUi::BuildAchievementDialog(*layer);
    }
    root.AddChild("ProfileEvents").AddComponent<RankRowListener>();
}

} // namespace

void RegisterProfile(Engine& engine, Features& features) {
    engine.Scenes().PersistentRoot().AddChild("AchievementManager").AddComponent<AchievementManager>();
    features.SetProfile(std::make_unique<Profile>());
    features.AddHomeFeature(std::make_unique<AchievementButton>());
    features.OnSceneStart(JoinScene);
}

} // namespace Quenbrook
