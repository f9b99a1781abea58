/*
 * Offers the ways on after a missed question. Show tries an interstitial first, then brings the
 * buttons in according to nType, with the quit button last. Retry restarts within the running
 * scene through MainManager, while skip and quit each load a scene; skip does so only once its
 * video has paid out and the level has moved on.
 */
#include "game/level/results/FailDialog.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/ads/VideoType.h"
#include "game/level/LevelProgress.h"
#include "game/level/MainManager.h"
#include "game/level/results/ResultUi.h"
#include "game/services/SdkManager.h"
#include "game/ui/base/RequireParts.h"

namespace Quenbrook {

void FailDialog::SetParts(const Parts& parts) {
    RequireParts("FailDialog", {{"ImgTitle", parts.ImgTitle},
                                {"BtSkip", parts.BtSkip},
                                {"BtRetry", parts.BtRetry},
                                {"BtQuit", parts.BtQuit}});
    m_parts = parts;
}

void FailDialog::Show(int nType) {
    DataManager* data = DataManager::instance;
    if (data->IsTarn()) {
        data->ShowAdInterstitial([] { Log::Write("---Tarn Fail Interstitial--"); }, kInterstitialPlace);
    } else if (MainManager::instance) {
        MainManager::instance->ShowInterstitial();
    }

    for (Button* button : {m_parts.BtSkip, m_parts.BtRetry, m_parts.BtQuit}) {
        if (button) {
            button->SetInteractable(true);
        }
    }
    GetNode().SetActive(true);
    GetNode().SetAsLastSibling();
    ResultUi::ScaleIn(*m_parts.ImgTitle, kTitleAt);
    // Types 1 and 2 set their own delay, 1.65 and 1.75, counted from this call and not from the
    // end of the scale-ins. Another value would animate neither button and bring quit in with no
    // delay.
    float quitAfter = 0.0f;
    if (nType == 2) {
        ResultUi::ScaleIn(m_parts.BtSkip->GetNode(), kSkipAt);
        ResultUi::ScaleIn(m_parts.BtRetry->GetNode(), kRetryAt);
        quitAfter = kQuitAfterType2;
    } else if (nType == 1) {
        ResultUi::ScaleIn(m_parts.BtRetry->GetNode(), kRetryAt);
        m_parts.BtSkip->GetNode().SetActive(false);
        quitAfter = kQuitAfterType1;
    }
    m_quitShow.Cancel();
    m_parts.BtQuit->GetNode().SetActive(false);
    Node* quit = &m_parts.BtQuit->GetNode();
    m_quitShow = After(quitAfter, [quit] { quit->SetActive(true); });
}

void FailDialog::OnClickBtRetry() {
    ResultUi::Click();
    if (MainManager* main = MainManager::instance) {
        // The order goes back to 1 before Replay, so the level starts over from its first
        // question; RecoveryDialog calls Replay without this step and so leaves the order alone.
        main->SetOrder(1);
        main->Replay();
    }
    GetNode().SetActive(false);
}

void FailDialog::OnClickBtSkip() {
    ResultUi::Click();
    SdkManager::instance->LogEvent("level:click:skip");
    DataManager* data = DataManager::instance;
    // The skip pays no piece and leaves the stored order alone: only the level moves on.
    data->ShowRewardVideo(VideoType::PassLevel, [life = GetNode().Life()] {
        // The callback runs later, when the dialog's node may be gone; in that case no level is
        // advanced and no scene loaded.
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

} // namespace Quenbrook
