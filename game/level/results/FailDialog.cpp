#include "game/level/results/FailDialog.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/ads/VideoType.h"
#include "game/level/LevelProgress.h"
#include "game/level/MainManager.h"
#include "game/level/results/ResultUi.h"
#include "game/services/SdkManager.h"

namespace Quenbrook {

void FailDialog::Show(int nType) {
    DataManager* data = DataManager::instance;
    if (data && data->IsTarn()) {
        data->ShowAdInterstitial([] { Log::Write("---Tarn Fail Interstitial--"); }, kInterstitialPlace);
    } else if (MainManager::instance) {
        MainManager::instance->ShowInterstitial();
    }

    for (Button* button : {BtSkip, BtRetry, BtQuit}) {
        if (button) {
            button->SetInteractable(true);
        }
    }
    GetNode().SetActive(true);
    GetNode().SetAsLastSibling();
    if (ImgTitle) {
        ResultUi::ScaleIn(*ImgTitle, kTitleAt);
    }
    float quitAfter = 0.0f;
    if (nType == 2) {
        if (BtSkip) {
            ResultUi::ScaleIn(BtSkip->GetNode(), kSkipAt);
        }
        if (BtRetry) {
            ResultUi::ScaleIn(BtRetry->GetNode(), kRetryAt);
        }
        quitAfter = kQuitAfterType2;
    } else if (nType == 1) {
        if (BtRetry) {
            ResultUi::ScaleIn(BtRetry->GetNode(), kRetryAt);
        }
        if (BtSkip) {
            BtSkip->GetNode().SetActive(false);
        }
        quitAfter = kQuitAfterType1;
    }
    CancelQuit();
    if (BtQuit) {
        BtQuit->GetNode().SetActive(false);
        Node* quit = &BtQuit->GetNode();
        m_quitShow = Engine::Instance()->GetScheduler().Schedule(
            quitAfter, [quit] { quit->SetActive(true); }, GetNode().Life());
    }
}

void FailDialog::OnClickBtRetry() {
    ResultUi::Click();
    if (MainManager* main = MainManager::instance) {
        main->SetOrder(1);
        main->Replay();
    }
    GetNode().SetActive(false);
}

void FailDialog::OnClickBtSkip() {
    ResultUi::Click();
    SdkManager::instance->LogEvent("level:click:skip");
    DataManager* data = DataManager::instance;
    if (!data) {
        return;
    }
    // The skip pays no piece and leaves the stored order alone: only the level moves on.
    data->ShowRewardVideo(VideoType::PassLevel, [life = GetNode().Life()] {
        if (life.expired() || !DataManager::instance) {
            return;
        }
        AdvanceLevel(*DataManager::instance);
        // No summary follows a skip: a roll-over into the next chapter must not make the next
        // finished level's summary look back at the chapter left.
        DataManager::instance->SetWillEnterNext(false);
        ResultUi::LoadScene("Main");
    });
}

void FailDialog::OnClickBtQuit() {
    ResultUi::Click();
    ResultUi::LoadScene("Start");
}

void FailDialog::OnDisable() {
    CancelQuit();
}

void FailDialog::CancelQuit() {
    if (m_quitShow != 0) {
        if (Engine* engine = Engine::Instance()) {
            engine->GetScheduler().Cancel(m_quitShow);
        }
        m_quitShow = 0;
    }
}

} // namespace Quenbrook
