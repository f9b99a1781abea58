#include "game/social/FacebookDialog.h"

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "game/foundation/audio/AudioManager.h"
#include "game/foundation/text/PlayerTips.h"
#include "game/services/SdkManager.h"
#include "game/ui/base/RequireParts.h"
#include "game/ui/dialogs/LoadingDialog.h"
#include "game/ui/seams/Features.h"

namespace Quenbrook {

void FacebookDialog::SetParts(const Parts& parts) {
    RequireParts("FacebookDialog", {{"FirstLogin", parts.FirstLogin},
                                    {"BtLogin", parts.BtLogin},
                                    {"BtClose", parts.BtClose},
                                    {"Overwrite", parts.Overwrite},
                                    {"BtYes", parts.BtYes},
                                    {"BtNo", parts.BtNo},
                                    {"LoadingDialog", parts.Loading}});
    m_parts = parts;
    m_parts.BtLogin->AddListener([this] { OnClickBtLogin(); });
    m_parts.BtClose->AddListener([this] { OnClickBtClose(); });
    m_parts.BtYes->AddListener([this] { OnClickBtYes(); });
    m_parts.BtNo->AddListener([this] { OnClickBtNo(); });
}

void FacebookDialog::Show(bool bFirst) {
    m_parts.FirstLogin->SetActive(bFirst);
    m_parts.Overwrite->SetActive(!bFirst);
    SetAnswering(false);
    ShowPanelEvent();
}

void FacebookDialog::SetAnswering(bool answering) {
    m_bBusy = answering;
    m_parts.BtYes->SetInteractable(!answering);
    m_parts.BtNo->SetInteractable(!answering);
}

void FacebookDialog::OnClickBtLogin() {
    AudioManager::PlayClick();
    SdkManager::instance->FBLogin([](int code) {
        if (Features::instance && Features::instance->SocialLogin()) {
            Features::instance->SocialLogin()->WhenFBLogin(code);
        }
    });
    Close();
}

void FacebookDialog::OnClickBtClose() {
    AudioManager::PlayClick();
    Close();
}

void FacebookDialog::OnClickBtYes() {
    if (m_bBusy) {
        return;
    }
    AudioManager::PlayClick();
    SetAnswering(true);
    m_parts.Loading->Show();
    LifeToken life = GetNode().Life();
    SdkManager::instance->FBLoadGameData(
        1,
        [this, life] {
            if (life.expired()) {
                return;
            }
            Close();
            SdkManager::instance->GetPlayerData(
                [this, life](const SdkManager::PlayerData& data) {
                    if (life.expired()) {
                        return;
                    }
                    m_parts.Loading->Hide();
                    SetAnswering(false);
                    SdkManager::instance->RestorePlayerData(data);
                    Restore();
                },
                [this, life] {
                    if (!life.expired()) {
                        OnTakeOverFailed();
                    }
                });
        },
        [this, life] {
            if (!life.expired()) {
                OnTakeOverFailed();
            }
        });
}

void FacebookDialog::Restore() {
    if (Features::instance) {
        Features::instance->ReloadSaveGame();
    }
    Engine::Instance()->Scenes().LoadScene("Start");
}

void FacebookDialog::OnClickBtNo() {
    if (m_bBusy) {
        return;
    }
    AudioManager::PlayClick();
    SetAnswering(true);
    LifeToken life = GetNode().Life();
    SdkManager::instance->FBLoadGameData(
        0,
        [this, life] {
            if (!life.expired()) {
                SetAnswering(false);
                Close();
            }
        },
        [this, life] {
            if (!life.expired()) {
                OnTakeOverFailed();
            }
        });
}

void FacebookDialog::OnTakeOverFailed() {
    m_parts.Loading->Hide();
    PlayerTips::Float(PlayerTips::kNetworkFailed);
    // The question may have been closed by the "yes" path's first step: it comes back.
    Show(false);
}

void FacebookDialog::OnBack() {
    if (m_bBusy) {
        return;
    }
    if (m_parts.FirstLogin->ActiveSelf()) {
        OnClickBtClose();
    } else {
        OnClickBtNo();
    }
}

} // namespace Quenbrook
