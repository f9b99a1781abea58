#include "game/ui/rewards/FreeDiamondDialog.h"

#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/ads/VideoType.h"
#include "game/foundation/audio/AudioManager.h"
#include "game/foundation/text/TextOf.h"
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

void FreeDiamondDialog::Show() {
    isClick = false;
    ChooseShow = true;
    if (ChooseObject) {
        ChooseObject->SetActive(true);
    }
    Flight::Hide(DiamondFly);
    if (NoShowTipsText) {
        NoShowTipsText->SetText(TextOf("rewardvideo_6"));
    }
    if (WatchVideoText) {
        WatchVideoText->SetText(TextOf("rewardvideo_5"));
    }
    ShowPanelEvent();
}

void FreeDiamondDialog::OnClickBtChoose() {
    AudioManager::PlayClick();
    ChooseShow = !ChooseShow;
    if (ChooseObject) {
        ChooseObject->SetActive(ChooseShow);
    }
}

void FreeDiamondDialog::OnClickBtWatch() {
    if (isClick || !DataManager::instance) {
        return;
    }
    isClick = true;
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
                isClick = false;
            }
        });
    // No video to watch: the offer stands as it was.
    if (!started) {
        isClick = false;
    }
}

void FreeDiamondDialog::Granted() {
    // The choice only counts once the video it came with has paid.
    DataManager::instance->SetIsShowVideoDialog(ChooseShow);
    DataManager::instance->AddDiamond(kDiamonds);
    auto landed = [this] {
        Close();
        Flight::RefreshCounters(nullptr);
    };
    if (DiamondFly && DiamondImage && TargetDiamond) {
        DiamondFly->GetNode().SetActive(true);
        DiamondFly->InitFlyGoldShow(DiamondImage->WorldPosition(), TargetDiamond->WorldPosition(), landed);
    } else {
        landed();
    }
}

void FreeDiamondDialog::OnClickBtClose() {
    AudioManager::PlayClick();
    // Closed before its diamonds have landed: they are paid, so the head shows them now.
    const bool flying = DiamondFly && DiamondFly->IsFlying();
    Close();
    if (flying) {
        Flight::RefreshCounters(nullptr);
    }
}

} // namespace Quenbrook
