#include "game/online/OnlineRewards.h"

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/scene/Node.h"
#include "game/online/OnlineManager.h"
#include "game/online/OnlineRewardsBuilder.h"
#include "game/online/OnlineRewardsDialog.h"
#include "game/ui/base/DialogLayer.h"
#include "game/ui/seams/Features.h"

namespace Quenbrook {

namespace {

constexpr const char* kHomeScene = "Start";
constexpr const char* kDialogName = "OnlineRewardsDialog";

// The layer's own copy of the dialog, made with its scene (or at the first open when the scene
// was built without it).
OnlineRewardsDialog& DialogIn(Node& layer) {
    if (Node* node = layer.Find(kDialogName)) {
        if (auto* dialog = node->GetComponent<OnlineRewardsDialog>()) {
            return *dialog;
        }
    }
    return OnlineUi::BuildOnlineRewardsDialog(layer, OnlineManager::instance->TierCount());
}

// The home screen's rewards button: it opens every tier of the day. The home logs the tap and
// plays the click.
class OnlineHomeButton : public IHomeFeature {
public:
    std::string ButtonName() const override { return "BtOnlineReward"; }
    bool IsShown() const override { return OnlineManager::instance->IsEnabled(); }
    void Open(Node& dialogLayer) override {
        OnlineManager& manager = *OnlineManager::instance;
        manager.NoticeNewDay();
        manager.StartAddOnlineTime();
        DialogIn(dialogLayer).Show();
    }
};

} // namespace

void RegisterOnlineRewards(Engine& engine, Features& features) {
    auto owned = std::make_unique<OnlineManager>(engine);
    OnlineManager& manager = *owned;
    features.SetOnlineRewards(std::move(owned));
    features.AddHomeFeature(std::make_unique<OnlineHomeButton>());
    features.OnSceneStart([&engine, &manager](const std::string& scene) {
        manager.OnSceneStart(scene);
        if (scene == kHomeScene && manager.IsEnabled()) {
            if (Node* layer = engine.Scenes().SceneRoot().Find(std::string("Canvas/") + DialogLayer::kName)) {
                DialogIn(*layer);
            }
        }
    });
}

} // namespace Quenbrook
