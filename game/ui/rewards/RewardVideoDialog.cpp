#include "game/ui/rewards/RewardVideoDialog.h"

#include <string>
#include <utility>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/audio/AudioManager.h"
#include "game/foundation/text/TextOf.h"
#include "game/services/SdkManager.h"
#include "game/ui/head/GoldFly.h"
#include "game/ui/rewards/FlightParts.h"

namespace Quenbrook {

std::string RewardVideoDialog::ExplainText(const std::string& pattern, int amount) {
    const std::string placeholder = "25";
    const std::string value = std::to_string(amount);
    std::string text = pattern;
    for (size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size())) {
        text.replace(at, placeholder.size(), value);
    }
    return text;
}

void RewardVideoDialog::Show(VideoType type, int nCount, bool bDouble, std::function<void()> closeEvent) {
    if (BtWatch) {
        BtWatch->SetInteractable(true);
    }
    m_typeVideo = type;
    m_nCount = nCount;
    m_bDouble = bDouble;
    m_actionClose = std::move(closeEvent);
    Flight::Hide(m_goldFly);
    ShowPanelEvent();
    if (TextExplain) {
        TextExplain->SetText(ExplainText(TextOf("rewardvideo_3"), OfferedDiamonds()));
    }
    if (TextCurDiamond && DataManager::instance) {
        TextCurDiamond->SetText(std::to_string(DataManager::instance->Diamond()));
    }
    if (BtWatchText) {
        BtWatchText->SetText(TextOf("rewardvideo_5"));
    }
}

void RewardVideoDialog::OnClickBtWatch() {
    SdkManager::instance->LogEvent("shop:click:video");
    AudioManager::PlayClick();
    if (!DataManager::instance) {
        return;
    }
    // A video that does not finish leaves the offer open as it was.
    DataManager::instance->ShowRewardVideo(m_typeVideo, [this, life = GetNode().Life()] {
        if (!life.expired()) {
            Granted();
        }
    });
}

void RewardVideoDialog::Granted() {
    // One payment per opening, however often the button is tapped during the flight.
    if (BtWatch) {
        BtWatch->SetInteractable(false);
    }
    DataManager::instance->AddDiamond(OfferedDiamonds());
    if (m_goldFly && ImgDiamond && TargetDiamond) {
        m_goldFly->GetNode().SetActive(true);
        m_goldFly->InitFlyGoldShow(ImgDiamond->WorldPosition(), TargetDiamond->WorldPosition(),
                                   [this] { Finish(); });
        return;
    }
    Finish();
}

void RewardVideoDialog::OnClickBtClose() {
    AudioManager::PlayClick();
    Finish();
}

void RewardVideoDialog::Finish() {
    Flight::RefreshCounters(TextCurDiamond);
    Close();
    if (std::function<void()> action = std::exchange(m_actionClose, {})) {
        action();
    }
}

} // namespace Quenbrook
