#include "game/social/SocialLogin.h"

#include <memory>

#include "engine/Engine.h"
#include "engine/scene/Node.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/text/PlayerTips.h"
#include "game/services/SdkManager.h"
#include "game/social/FacebookDialog.h"
#include "game/social/FacebookDialogBuilder.h"
#include "game/ui/base/SceneDialog.h"
#include "game/ui/rewards/RewardDialog.h"
#include "game/ui/seams/Features.h"

namespace Quenbrook {

namespace {

constexpr int kLoginDiamonds = 500;
constexpr int kDiamondGoodsId = 2001;

class SocialLogin final : public ISocialLogin {
public:
    bool FBIsLoggedIn() const override { return SdkManager::instance->FBIsLoggedIn(); }

    void FBLogin(std::function<void(int code)> onLinked) override {
        SdkManager::instance->FBLogin(std::move(onLinked));
    }

    void FBLogout() override { SdkManager::instance->FBLogout(); }

    void ShowFacebookDialog(bool firstLogin) override {
        if (FacebookDialog* dialog = m_dialog.Get()) {
            dialog->Show(firstLogin);
        }
    }

    void WhenFBLogin(int code) override {
        DataManager& data = *DataManager::instance;
        if (code == 2) {
            ShowFacebookDialog(false);
        } else if (code == 1 && !data.FacebookGoldReceived()) {
            ShowLoginReward();
        } else {
            PlayerTips::Float(PlayerTips::kRewardTaken);
        }
        data.SetFacebookGoldReceived(true);
        if (Features::instance) {
            Features::instance->RefreshSocialButtons();
        }
        SetFaithBindFacebook(true);
    }

    void SetFaithBindFacebook(bool bound) override {
        if (!bound) {
            return;
        }
        if (IDailyFaith* faith = RegisteredDailyFaith()) {
            faith->BindFacebook();
        }
    }

private:
    static void ShowLoginReward() {
        Node* node = Engine::Instance()->Scenes().SceneRoot().FindDeep("RewardDialog");
        if (RewardDialog* dialog = node ? node->GetComponent<RewardDialog>() : nullptr) {
            dialog->Show("facebook", {{kDiamondGoodsId, kLoginDiamonds}}, false, {});
        } else {
            DataManager::instance->AddDiamond(kLoginDiamonds);
        }
    }

    SceneDialog<FacebookDialog> m_dialog{&SocialUi::BuildFacebookDialog};
};

} // namespace

void RegisterSocialLogin(Features& features) {
    features.SetSocialLogin(std::make_unique<SocialLogin>());
}

} // namespace Quenbrook
