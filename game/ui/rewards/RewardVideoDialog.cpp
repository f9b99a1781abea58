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
#include "game/ui/base/RequireParts.h"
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

void RewardVideoDialog::SetParts(const Parts& parts) {
    RequireParts("RewardVideoDialog", {{"TextCurDiamond", parts.TextCurDiamond},
                                       {"TextExplain", parts.TextExplain},
                                       {"ImgDiamond", parts.ImgDiamond},
                                       {"TargetDiamond", parts.TargetDiamond},
                                       {"GoldFly", parts.Fly},
                                       {"BtWatch", parts.BtWatch},
                                       {"BtWatchText", parts.BtWatchText}});
    m_parts = parts;
}

void RewardVideoDialog::Show(VideoType type, int nCount, bool bDouble, std::function<void()> closeEvent) {
    m_parts.BtWatch->SetInteractable(true);
    m_typeVideo = type;
    m_nCount = nCount;
    m_bDouble = bDouble;
    m_actionClose = std::move(closeEvent);
    Flight::Hide(*m_parts.Fly);
    ShowPanelEvent();
    m_parts.TextExplain->SetText(ExplainText(TextOf("rewardvideo_3"), OfferedDiamonds()));
    m_parts.TextCurDiamond->SetText(std::to_string(DataManager::instance->Diamond()));
    m_parts.BtWatchText->SetText(TextOf("rewardvideo_5"));
}

void RewardVideoDialog::OnClickBtWatch() {
    SdkManager::instance->LogEvent("shop:click:video");
    AudioManager::PlayClick();
    // A video that does not finish leaves the offer open as it was.
    DataManager::instance->ShowRewardVideo(m_typeVideo, [this, life = GetNode().Life()] {
        if (!life.expired()) {
            Granted();
        }
    });
}

void RewardVideoDialog::Granted() {
    // One payment per opening, however often the button is tapped during the flight.
    m_parts.BtWatch->SetInteractable(false);
    DataManager::instance->AddDiamond(OfferedDiamonds());
    m_parts.Fly->GetNode().SetActive(true);
    m_parts.Fly->InitFlyGoldShow(m_parts.ImgDiamond->WorldPosition(), m_parts.TargetDiamond->WorldPosition(),
                                 [this] { Finish(); });
}

void RewardVideoDialog::OnClickBtClose() {
    AudioManager::PlayClick();
    Finish();
}

void RewardVideoDialog::Finish() {
    Flight::RefreshCounters(m_parts.TextCurDiamond);
    Close();
    if (std::function<void()> action = std::exchange(m_actionClose, {})) {
        action();
    }
}

void RewardVideoDialog::OnBack() {
    OnClickBtClose();
}

} // namespace Quenbrook
