#include "game/social/SocialLogin.h"

#include <memory>

#include "engine/Engine.h"
#include "engine/scene/Node.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/text/PlayerTips.h"
#include "game/services/SdkManager.h"
#include "game/social/FacebookDialog.h"
#include "game/social/FacebookDialogBuilder.h"
#include "game/ui/base/DialogLayer.h"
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
        if (FacebookDialog* dialog = Dialog()) {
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
    // The dialog of the scene now playing, made on its dialog layer on first use.
    FacebookDialog* Dialog() {
        if (m_dialog && !m_life.expired()) {
            return m_dialog;
        }
        m_dialog = nullptr;
        Node* layer = Engine::Instance()->Scenes().SceneRoot().FindDeep(DialogLayer::kName);
        if (!layer) {
            return nullptr;
        }
        m_dialog = &SocialUi::BuildFacebookDialog(*layer);
        m_life = m_dialog->GetNode().Life();
        return m_dialog;
    }

    static void ShowLoginReward() {
        Node* node = Engine::Instance()->Scenes().SceneRoot().FindDeep("RewardDialog");
        if (RewardDialog* dialog = node ? node->GetComponent<RewardDialog>() : nullptr) {
            dialog->Show("facebook", {{kDiamondGoodsId, kLoginDiamonds}}, false, {});
        } else {
            DataManager::instance->AddDiamond(kLoginDiamonds);
        }
    }

    FacebookDialog* m_dialog = nullptr;
    LifeToken m_life;
};

} // namespace

void RegisterSocialLogin(Features& features) {
    features.SetSocialLogin(std::make_unique<SocialLogin>());
}

} // namespace Quenbrook
