#include "game/collection/CollectionFeature.h"

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "game/collection/CollectDialog.h"
#include "game/collection/CollectionUi.h"
#include "game/ui/base/DialogLayer.h"
#include "game/ui/rewards/RewardDialog.h"
#include "game/ui/seams/Features.h"

namespace Quenbrook {

namespace {

constexpr const char* kDialogName = "CollectDialog";

void OpenIn(Node& dialogLayer) {
    Node* node = dialogLayer.Find(kDialogName);
    if (CollectDialog* dialog = node ? node->GetComponent<CollectDialog>() : nullptr) {
        dialog->Show();
    }
}

class HomeCollectButton : public IHomeFeature {
public:
    std::string ButtonName() const override { return "BtCollect"; }
    void Open(Node& dialogLayer) override { OpenIn(dialogLayer); }
};

// The home screen and the level screen each hold one collection; its gifts pay through the
// scene's own reward dialog.
void JoinScene(const std::string& scene) {
    if (scene != "Start" && scene != "Main") {
        return;
    }
    Node& root = Engine::Instance()->Scenes().SceneRoot();
    Node* layer = root.FindDeep(DialogLayer::kName);
    Node* rewardNode = root.FindDeep("RewardDialog");
    RewardDialog* reward = rewardNode ? rewardNode->GetComponent<RewardDialog>() : nullptr;
    if (!layer || !reward) {
        Log::Format("[Collection] the scene {} has no dialog layer or reward dialog", scene);
        return;
    }
    CollectionUi::BuildCollectDialog(*layer, *reward);
}

} // namespace

void RegisterCollection(Features& features) {
    features.AddHomeFeature(std::make_unique<HomeCollectButton>());
    features.SetOpenCollection(OpenIn);
    features.OnSceneStart(JoinScene);
}

} // namespace Quenbrook
