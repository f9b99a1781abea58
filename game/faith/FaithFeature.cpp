#include "game/faith/FaithFeature.h"

#include <memory>

#include "game/faith/FaithManager.h"
#include "game/ui/seams/Features.h"

namespace Quenbrook {

namespace {

// Reaches the manager at each call: the scenes' callbacks may outlive it at the end of a run.
class DailyFaith final : public IDailyFaith {
public:
    std::optional<int> LevelFaithNum() const override {
        const FaithDataConfig* config =
            FaithManager::Instance ? FaithManager::Instance->GetFaithDataConfig() : nullptr;
        return config ? std::optional<int>(config->LevelFaithNum) : std::nullopt;
    }
    void AddLevelFaith(int faith) override {
        if (FaithManager::Instance) {
            FaithManager::Instance->AddFaithDaily(faith, FaithType::Level);
        }
    }
    void DailyPropAdd() override {
        if (FaithManager::Instance) {
            FaithManager::Instance->DailyPropAdd();
        }
    }
    void DailyChapterAdd() override {
        if (FaithManager::Instance) {
            FaithManager::Instance->DailyChapterAdd();
        }
    }
    void BindFacebook() override {
        if (FaithManager::Instance) {
            FaithManager::Instance->SetBindFacebook(1);
        }
    }
};

// The faith panel behind the home's and the level's faith buttons.
class FaithPanelOpener final : public IFaithPanel {
public:
    bool InFaithPanel() const override {
        return FaithManager::Instance && FaithManager::Instance->InFaithPanel();
    }
    bool CanShowFaithPanel() const override {
        return FaithManager::Instance && FaithManager::Instance->GetFaithDataConfig();
    }
    void ShowFaithPanel(Node& dialogLayer, int page) override {
        if (CanShowFaithPanel()) {
            FaithManager::Instance->ShowFaithPanel(&dialogLayer, page);
        }
    }
};

} // namespace

void RegisterFaith(Features& features) {
    features.SetDailyFaith(std::make_unique<DailyFaith>());
    features.SetFaithPanel(std::make_unique<FaithPanelOpener>());
}

} // namespace Quenbrook
