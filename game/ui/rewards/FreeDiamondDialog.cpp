#include "game/ui/rewards/FreeDiamondDialog.h"

#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/ads/VideoType.h"
#include "game/foundation/audio/AudioManager.h"
#include "game/foundation/text/TextOf.h"
#include "game/ui/base/RequireParts.h"
#include "game/ui/head/GoldFly.h"
#include "game/ui/rewards/FlightParts.h"

namespace Quenbrook {

FreeDiamondDialog* FreeDiamondDialog::instance = nullptr;

FreeDiamondDialog::~FreeDiamondDialog() {
    if (instance == this) {
        instance = nullptr;
    }
}

void FreeDiamondDialog::Awake() {
    instance = this;
}

void FreeDiamondDialog::SetParts(const Parts& parts) {
    RequireParts("FreeDiamondDialog", {{"TitleText", parts.TitleText},
                                       {"NoShowTipsText", parts.NoShowTipsText},
                                       {"WatchVideoText", parts.WatchVideoText},
                                       {"ChooseObject", parts.ChooseObject},
                                       {"DiamondFly", parts.DiamondFly},
                                       {"DiamondImage", parts.DiamondImage}});
    m_parts = parts;
}

void FreeDiamondDialog::Show() {
    m_isClick = false;
    m_chooseShow = true;
    m_parts.ChooseObject->SetActive(true);
    Flight::Hide(*m_parts.DiamondFly);
    m_parts.NoShowTipsText->SetText(TextOf("rewardvideo_6"));
    m_parts.WatchVideoText->SetText(TextOf("rewardvideo_5"));
    ShowPanelEvent();
}

void FreeDiamondDialog::OnClickBtChoose() {
    AudioManager::PlayClick();
    m_chooseShow = !m_chooseShow;
    m_parts.ChooseObject->SetActive(m_chooseShow);
}

void FreeDiamondDialog::OnClickBtWatch() {
    if (m_isClick) {
        return;
    }
    m_isClick = true;
    AudioManager::PlayClick();
    auto life = GetNode().Life();
    bool started = DataManager::instance->ShowRewardVideo(
        VideoType::Changzhu,
        [this, life] {
            // A reward that lands after the scene has gone has no dialog left to pay from.
            if (!life.expired()) {
                Granted();
            }
        },
        [this, life] {
            if (!life.expired()) {
                m_isClick = false;
            }
        });
    // No video to watch: the offer stands as it was.
    if (!started) {
        m_isClick = false;
    }
}

void FreeDiamondDialog::Granted() {
    // The choice only counts once the video it came with has paid.
    DataManager::instance->SetIsShowVideoDialog(m_chooseShow);
    DataManager::instance->AddDiamond(kDiamonds);
    auto landed = [this] {
        Close();
        Flight::RefreshCounters(nullptr);
    };
    if (m_parts.TargetDiamond) {
        m_parts.DiamondFly->GetNode().SetActive(true);
        m_parts.DiamondFly->InitFlyGoldShow(m_parts.DiamondImage->WorldPosition(),
                                            m_parts.TargetDiamond->WorldPosition(), landed);
    } else {
        landed();
    }
}

void FreeDiamondDialog::OnClickBtClose() {
    AudioManager::PlayClick();
    // Closed before its diamonds have landed: they are paid, so the head shows them now.
    const bool flying = m_parts.DiamondFly->IsFlying();
    Close();
    if (flying) {
        Flight::RefreshCounters(nullptr);
    }
}

void FreeDiamondDialog::OnBack() {
    OnClickBtClose();
}

} // namespace Quenbrook
