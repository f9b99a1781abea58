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

} // namespace

void RegisterFaith(Features& features) {
    features.SetDailyFaith(std::make_unique<DailyFaith>());
}

} // namespace Quenbrook
