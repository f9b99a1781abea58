/*
 * Pays out the diamonds owed at a chapter's end, then hands over to the finished level's summary.
 * Show records the finished level, moves the stored progress on and saves the reward as pending. A
 * plain tap or a watched video leads to FlyDiamonds, which books the diamonds and clears the
 * pending mark before anything is animated. Landed then redraws the total and closes the dialog,
 * through an interstitial or after a short delay. The summary gets the level kept in m_finished,
 * since the stored progress has moved past it by then.
 */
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
#include "game/ui/base/RequireParts.h"
#include "game/ui/head/GoldFly.h"

namespace Quenbrook {

void ChapterRewardDialog::SetParts(const Parts& parts) {
    RequireParts("ChapterRewardDialog", {{"ImgTitle", parts.ImgTitle},
                                         {"TipsText", parts.TipsText},
                                         {"ShopDiamond", parts.ShopDiamond},
                                         {"TextCurDiamond", parts.TextCurDiamond},
                                         {"BtNo", parts.BtNo},
                                         {"BtVideo", parts.BtVideo},
                                         {"ImgDiamond", parts.ImgDiamond},
                                         {"DiamondGroup", parts.DiamondGroup},
                                         {"Particle", parts.Particle},
                                         {"Light", parts.Light}});
    m_parts = parts;
}

void ChapterRewardDialog::Show() {
    DataManager* data = DataManager::instance;
    // Has to be read before AdvanceLevel below, which moves the stored progress that StoredLevel
    // reads.
    m_finished = StoredLevel(*data);
    m_nRewardCount = kRewardCount;
    {
        // The new chapter and the reward it owes are kept together: a kill with the dialog open
        // pays the reward at the next start.
        DataManager::SaveTransaction together;
        AdvanceLevel(*data);
        data->SetChapterRewardPending(m_nRewardCount);
    }
    m_parts.TipsText->SetText(ResultUi::ChapterRewardTip(TextOf("complete_9"), m_nRewardCount));
    // Delayed calls left from an earlier showing must not fire into this one: an old m_close would
    // hide the dialog before a choice is made.
    m_noShow.Cancel();
    m_close.Cancel();
    GetNode().SetActive(true);
    GetNode().SetAsLastSibling();
    m_parts.TextCurDiamond->SetText(std::to_string(data->Diamond()));
    if (m_goldFly) {
        m_goldFly->GetNode().SetActive(false);
    }
    SetButtonsEnabled(true);
    ResultUi::ScaleIn(*m_parts.ImgTitle, kTitleAt);
    ResultUi::ScaleIn(*m_parts.DiamondGroup, kDiamondAt);
    m_parts.Particle->SetActive(false);
    Node* particle = m_parts.Particle;
    ResultUi::ScaleIn(m_parts.BtVideo->GetNode(), kVideoAt).OnComplete([particle] {
        if (particle) {
            particle->SetActive(true);
        }
    });
    m_parts.BtNo->GetNode().SetActive(false);
    Node* no = &m_parts.BtNo->GetNode();
    m_noShow = After(kNoButtonAfter, [no] { no->SetActive(true); });
}

void ChapterRewardDialog::Update(float deltaSeconds) {
    // Scaled by the frame time, so the speed doesn't depend on the frame rate: half a second turns
    // the light by -20 * 0.5 = -10.
    m_parts.Light->SetLocalRotation(m_parts.Light->LocalRotation() + kLightTurn * deltaSeconds);
}

void ChapterRewardDialog::OnClickBtNo() {
    ResultUi::Click();
    SetButtonsEnabled(false);
    FlyDiamonds(m_nRewardCount, false);
}

void ChapterRewardDialog::OnClickBtVideo() {
    ResultUi::Click();
    DataManager* data = DataManager::instance;
    // The buttons stay as they are while the video plays (its overlay covers them); a video
    // that closes early leaves the dialog as it was, and one that fails gives them back.
    LifeToken life = GetNode().Life();
    data->ShowRewardVideo(
        VideoType::Level,
        [this, life] {
            if (!life.expired()) {
                // Locked before paying, so the plain reward can't be taken on top: with a reward
                // of 20 the video pays 4 * 20 = 80 in all.
                SetButtonsEnabled(false);
                FlyDiamonds(kVideoFactor * m_nRewardCount, true);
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
    {
        // The payment and the clearing of the pending mark share one transaction and come before
        // the flight, so a kill during the animation neither loses the diamonds nor pays them
        // again at the next start.
        DataManager::SaveTransaction together;
        data->AddDiamond(n);
        data->SetChapterRewardPending(0);
    }
    // With no flight to wait for, the landing follows at once; the amount is already booked.
    if (!m_goldFly || !m_parts.ImgDiamond || !m_parts.ShopDiamond) {
        Landed(fromVideo);
        return;
    }
    m_goldFly->GetNode().SetActive(true);
    m_goldFly->InitFlyGoldShow(m_parts.ImgDiamond->WorldPosition(), m_parts.ShopDiamond->WorldPosition(),
                               [this, fromVideo, life = GetNode().Life()] {
                                   if (!life.expired()) {
                                       Landed(fromVideo);
                                   }
                               });
}

void ChapterRewardDialog::Landed(bool fromVideo) {
    DataManager* data = DataManager::instance;
    m_parts.TextCurDiamond->SetText(std::to_string(data->Diamond()));
    if (m_refreshHead) {
        m_refreshHead();
    }
    // A reward taken by video skips this interstitial. When one is shown, its callback closes the
    // dialog, and the return below keeps m_close from closing it a second time.
    if (!fromVideo && data->IsTarn()) {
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
    // Copied before the node is hidden, so the call below no longer depends on the member.
    std::function<void(LevelRef)> show = m_showLevelComplete;
    GetNode().SetActive(false);
    if (show) {
        show(m_finished);
    }
}

void ChapterRewardDialog::SetButtonsEnabled(bool enabled) {
    for (Button* button : {m_parts.BtNo, m_parts.BtVideo}) {
        if (button) {
            button->SetInteractable(enabled);
        }
    }
}

void ChapterRewardDialog::OnBack() {
    PressAsTap(m_parts.BtNo);
}

} // namespace Quenbrook
