#include "game/infinite/InfiniteAddLifePanel.h"

#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/audio/AudioManager.h"
#include "game/foundation/text/LanguageManager.h"
#include "game/services/SdkManager.h"
#include "game/ui/base/RequireParts.h"

namespace Quenbrook {

InfiniteAddLifePanel::InfiniteAddLifePanel() {
    instance = this;
}

InfiniteAddLifePanel::~InfiniteAddLifePanel() {
    if (instance == this) {
        instance = nullptr;
    }
}

void InfiniteAddLifePanel::SetParts(const Parts& parts) {
    RequireParts("InfiniteAddLifePanel", {{"TitleText", parts.TitleText},
                                          {"SkipText", parts.SkipText},
                                          {"GetText", parts.GetText},
                                          {"SkipButton", parts.SkipButton},
                                          {"GetButton", parts.GetButton}});
    m_parts = parts;
    m_parts.SkipButton->AddListener([this] { OnSkipButtonClick(); });
    m_parts.GetButton->AddListener([this] { OnGetButtonClick(); });
}

void InfiniteAddLifePanel::ShowAddLifePanel() {
    m_bShowAccount = false;
    const LanguageManager& language = *LanguageManager::instance;
    m_parts.TitleText->SetText(language.GetTextByKey("extra_life", LanguageManager::MissingText));
    m_parts.SkipText->SetText(language.GetTextByKey("skip", LanguageManager::MissingText));
    m_parts.GetText->SetText(language.GetTextByKey("get", LanguageManager::MissingText));
    GetNode().SetActive(true);
    m_timeout.Kill();
    m_timeout = Tweens::Delay(
        kOfferSeconds,
        [this] {
            if (!m_bShowAccount) {
                EndWithAccount();
            }
        },
        GetNode().Life());
}

void InfiniteAddLifePanel::Hide() {
    m_timeout.Kill();
    GetNode().SetActive(false);
}

void InfiniteAddLifePanel::EndWithAccount() {
    Hide();
    if (m_showAccount) {
        m_showAccount();
    }
}

void InfiniteAddLifePanel::OnSkipButtonClick() {
    SdkManager::instance->LogEvent("limit:click:life_skip");
    m_bShowAccount = true;
    AudioManager::PlayClick();
    DataManager& data = *DataManager::instance;
    if (data.HomeInterstitialDue() && data.CanPlayInterstitialNext()) {
        // The cool-down starts when one shows; while it runs nothing is asked for.
        data.ShowCoolDownInterstitial(nullptr, kInterstitialPlace);
    }
    AudioManager::instance->PlayAudioEffect(AudioEffect::InfiniteOver);
    EndWithAccount();
}

void InfiniteAddLifePanel::OnGetButtonClick() {
    SdkManager::instance->LogEvent("limit:click:life_get");
    AudioManager::PlayClick();
    const bool started = DataManager::instance->ShowRewardVideo(
        VideoType::GetLife,
        [this, life = GetNode().Life()] {
            if (life.expired()) {
                return; // the game was left while the video played
            }
            Hide();
            if (m_addLife) {
                m_addLife();
            }
        },
        [this, life = GetNode().Life()] {
            if (!life.expired()) {
                EndWithAccount();
            }
        });
    if (started) {
        m_bShowAccount = true;
    }
}

bool InfiniteAddLifePanel::TakesBackKey() const {
    return GetNode().IsActiveInHierarchy();
}

} // namespace Quenbrook
