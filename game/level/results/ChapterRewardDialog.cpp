#include "game/level/results/ChapterRewardDialog.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/ads/VideoType.h"
#include "game/foundation/text/TextOf.h"
#include "game/level/LevelProgress.h"
#include "game/level/results/ResultUi.h"
#include "game/ui/head/GoldFly.h"

namespace Quenbrook {

void ChapterRewardDialog::Show() {
    DataManager* data = DataManager::instance;
    if (!data) {
        return;
    }
    AdvanceLevel(*data);
    nRewardCount = kRewardCount;
    if (TipsText) {
        TipsText->SetText(ResultUi::ChapterRewardTip(TextOf("complete_9"), nRewardCount));
    }
    m_noShow.Cancel();
    m_close.Cancel();
    GetNode().SetActive(true);
    GetNode().SetAsLastSibling();
    if (TextCurDiamond) {
        TextCurDiamond->SetText(std::to_string(data->Diamond()));
    }
    if (m_goldFly) {
        m_goldFly->GetNode().SetActive(false);
    }
    SetButtonsEnabled(true);
    if (ImgTitle) {
        ResultUi::ScaleIn(*ImgTitle, kTitleAt);
    }
    if (DiamondGroup) {
        ResultUi::ScaleIn(*DiamondGroup, kDiamondAt);
    }
    if (Particle) {
        Particle->SetActive(false);
    }
    if (BtVideo) {
        Node* particle = Particle;
        ResultUi::ScaleIn(BtVideo->GetNode(), kVideoAt).OnComplete([particle] {
            if (particle) {
                particle->SetActive(true);
            }
        });
    }
    if (BtNo) {
        BtNo->GetNode().SetActive(false);
        Node* no = &BtNo->GetNode();
        m_noShow = After(kNoButtonAfter, [no] { no->SetActive(true); });
    }
}

void ChapterRewardDialog::Update(float deltaSeconds) {
    if (Light) {
        Light->SetLocalRotation(Light->LocalRotation() + kLightTurn * deltaSeconds);
    }
}

void ChapterRewardDialog::OnClickBtNo() {
    ResultUi::Click();
    SetButtonsEnabled(false);
    FlyDiamonds(nRewardCount, false);
}

void ChapterRewardDialog::OnClickBtVideo() {
    ResultUi::Click();
    DataManager* data = DataManager::instance;
    if (!data) {
        return;
    }
    // The buttons stay as they are while the video plays (its overlay covers them); a video
    // that closes early leaves the dialog as it was, and one that fails gives them back.
    LifeToken life = GetNode().Life();
    data->ShowRewardVideo(
        VideoType::Level,
        [this, life] {
            if (!life.expired()) {
                SetButtonsEnabled(false);
                FlyDiamonds(kVideoFactor * nRewardCount, true);
            }
        },
        [this, life] {
            if (!life.expired()) {
                SetButtonsEnabled(true);
            }
        });
}

void ChapterRewardDialog::FlyDiamonds(int n, bool fromVideo) {
    DataManager* data = DataManager::instance;
    if (!data) {
        return;
    }
    data->AddDiamond(n);
    if (!m_goldFly || !ImgDiamond || !ShopDiamond) {
        Landed(fromVideo);
        return;
    }
    m_goldFly->GetNode().SetActive(true);
    m_goldFly->InitFlyGoldShow(ImgDiamond->WorldPosition(), ShopDiamond->WorldPosition(),
                               [this, fromVideo, life = GetNode().Life()] {
                                   if (!life.expired()) {
                                       Landed(fromVideo);
                                   }
                               });
}

void ChapterRewardDialog::Landed(bool fromVideo) {
    DataManager* data = DataManager::instance;
    if (TextCurDiamond && data) {
        TextCurDiamond->SetText(std::to_string(data->Diamond()));
    }
    if (m_refreshHead) {
        m_refreshHead();
    }
    if (!fromVideo && data && data->IsTarn()) {
        bool shown = data->ShowAdInterstitial(
            [this, life = GetNode().Life()] {
                Log::Write("---Tarn ChapterReward Interstitial--");
                if (!life.expired()) {
                    CloseToSummary();
                }
            },
            kInterstitialPlace);
        if (shown) {
            return;
        }
    }
    m_close = After(kCloseAfter, [this] { CloseToSummary(); });
}

void ChapterRewardDialog::CloseToSummary() {
    std::function<void(bool)> show = m_showLevelComplete;
    GetNode().SetActive(false);
    if (show) {
        show(false);
    }
}

void ChapterRewardDialog::SetButtonsEnabled(bool enabled) {
    for (Button* button : {BtNo, BtVideo}) {
        if (button) {
            button->SetInteractable(enabled);
        }
    }
}

} // namespace Quenbrook
