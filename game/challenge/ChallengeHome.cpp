#include "game/challenge/ChallengeHome.h"

#include <memory>

#include "engine/Engine.h"
#include "engine/scene/Node.h"
#include "game/challenge/ChallengeManager.h"
#include "game/challenge/lobby/ChallengeDialog.h"
#include "game/challenge/lobby/LobbyBuilder.h"
#include "game/challenge/rank/ChallengeRankDialog.h"
#include "game/ui/base/DialogLayer.h"
#include "game/ui/head/GameHead.h"
#include "game/ui/seams/Features.h"

namespace Quenbrook {

namespace {

ChallengeDialog* SceneLobby() {
    Node* node = Engine::Instance()->Scenes().SceneRoot().FindDeep("ChallengeDialog");
    return node ? node->GetComponent<ChallengeDialog>() : nullptr;
}

class HomeChallenge : public IHomeChallenge {
public:
    bool TakeChallengeToStart() override {
        ChallengeManager* challenge = ChallengeManager::instance;
        if (!challenge || !challenge->ChallengeToStart()) {
            return false;
        }
        challenge->SetChallengeToStart(false);
        return true;
    }
    void ShowChallenge(bool returning) override {
        if (ChallengeDialog* lobby = SceneLobby(); lobby && ChallengeManager::instance->IsInitialised()) {
            lobby->Show(returning);
        }
    }
};

void JoinScene(const std::string& scene) {
    ChallengeManager* challenge = ChallengeManager::instance;
    if (scene != "Start" || !challenge || !challenge->IsInitialised()) {
        return;
    }
    Node* layer = Engine::Instance()->Scenes().SceneRoot().FindDeep(DialogLayer::kName);
    if (!layer) {
        return;
    }
    ChallengeDialog& lobby = ChallengeUi::BuildLobby(*layer);
    lobby.GetParts().RankDialog->SetRefreshHead([] {
        if (GameHead::instance) {
            GameHead::instance->Init();
        }
    });
}

} // namespace

void RegisterChallengeHome(Features& features) {
    features.SetChallenge(std::make_unique<HomeChallenge>());
    features.OnSceneStart(JoinScene);
}

} // namespace Quenbrook
