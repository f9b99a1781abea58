#include "game/ui/settings/SettingDialog.h"

#include "game/ui/seams/Features.h"

#include "engine/Engine.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/audio/AudioManager.h"
#include "game/foundation/text/LanguageManager.h"
#include "game/services/SdkManager.h"
#include "game/ui/base/RequireParts.h"
#include "game/ui/settings/SettingLinks.h"

namespace Quenbrook {

namespace {

constexpr int kHomeTitleId = 6;
constexpr int kPauseTitleId = 11;

void SetActive(Button* button, bool on) {
    button->GetNode().SetActive(on);
}

void LogEvent(const char* name) {
    SdkManager::instance->LogEvent(name);
}

} // namespace

void SettingDialog::Setup(SettingScene scene, SettingHooks hooks) {
    m_scene = scene;
    m_hooks = std::move(hooks);
}

void SettingDialog::SetParts(const Parts& parts) {
    RequireParts("SettingDialog", {{"TextTitle", parts.TextTitle},
                                   {"MusicOff", parts.MusicOff},
                                   {"MusicOn", parts.MusicOn},
                                   {"SoundOff", parts.SoundOff},
                                   {"SoundOn", parts.SoundOn},
                                   {"BtClose", parts.BtClose},
                                   {"BtMusic", parts.BtMusic},
                                   {"BtSound", parts.BtSound},
                                   {"BtRate", parts.BtRate},
                                   {"BtFeedback", parts.BtFeedback},
                                   {"BtBackHome", parts.BtBackHome},
                                   {"BtContinue", parts.BtContinue},
                                   {"BtTheme", parts.BtTheme},
                                   {"BtQuitGame", parts.BtQuitGame},
                                   {"BtFacebook", parts.BtFacebook},
                                   {"TextFacebook", parts.TextFacebook},
                                   {"ImgCoin", parts.ImgCoin}});
    m_parts = parts;
    m_parts.BtClose->AddListener([this] { OnClickBtClose(); });
    m_parts.BtMusic->AddListener([this] { OnClickBtMusic(); });
    m_parts.BtSound->AddListener([this] { OnClickBtSound(); });
    m_parts.BtRate->AddListener([this] { OnClickBtRate(); });
    m_parts.BtFeedback->AddListener([this] { OnClickBtFeedback(); });
    m_parts.BtBackHome->AddListener([this] { OnClickBtQuit(); });
    m_parts.BtContinue->AddListener([this] { OnClickBtResume(); });
    m_parts.BtTheme->AddListener([this] { OnClickBtTheme(); });
    m_parts.BtQuitGame->AddListener([this] { OnClickBtQuitGame(); });
    m_parts.BtFacebook->AddListener([this] { OnClickBtFacebook(); });
}

void SettingDialog::Show() {
    RefreshFacebook();
    const bool home = m_scene == SettingScene::Home;
    m_parts.TextTitle->SetText(LanguageManager::instance->GetTextById(home ? kHomeTitleId : kPauseTitleId));
    SetActive(m_parts.BtRate, home);
    SetActive(m_parts.BtFeedback, home);
    for (Node* hidden : {m_parts.BtQuit, m_parts.BtResume}) {
        if (hidden) {
            hidden->SetActive(false);
        }
    }
    SetActive(m_parts.BtBackHome, !home);
    SetActive(m_parts.BtContinue, !home);
    SetActive(m_parts.BtQuitGame, home && static_cast<bool>(m_hooks.OpenQuitDialog));
    SetActive(m_parts.BtTheme, m_scene == SettingScene::Level && static_cast<bool>(m_hooks.OpenTheme));
    RefreshSwitches();
    ShowPanelEvent();
}

void SettingDialog::RefreshSwitches() {
    const bool music = AudioManager::instance->MusicStatus();
    const bool sound = AudioManager::instance->SoundStatus();
    m_parts.MusicOn->SetActive(music);
    m_parts.MusicOff->SetActive(!music);
    m_parts.SoundOn->SetActive(sound);
    m_parts.SoundOff->SetActive(!sound);
}

void SettingDialog::RefreshFacebook() {
    ISocialLogin* social = Features::instance ? Features::instance->SocialLogin() : nullptr;
    m_parts.TextFacebook->SetText(social && social->FBIsLoggedIn() ? "LOG OUT" : "LOG IN");
    m_parts.ImgCoin->SetActive(!DataManager::instance->FacebookGoldReceived());
}

void SettingDialog::OnClickBtClose() {
    AudioManager::PlayClick();
    Close();
}

void SettingDialog::OnClickBtMusic() {
    LogEvent("setting:click:music");
    AudioManager& audio = *AudioManager::instance;
    audio.SetMusicStatus(!audio.MusicStatus());
    RefreshSwitches();
    // After the switch, so that the click is heard exactly when sound is on.
    AudioManager::PlayClick();
}

void SettingDialog::OnClickBtSound() {
    LogEvent("setting:click:sound");
    AudioManager& audio = *AudioManager::instance;
    audio.SetSoundStatus(!audio.SoundStatus());
    RefreshSwitches();
    AudioManager::PlayClick();
}

void SettingDialog::OnClickBtRate() {
    LogEvent("setting:click:rate");
    AudioManager::PlayClick();
    if (Engine* engine = Engine::Instance()) {
        SettingLinks::Open(SettingLinks::StoreAddress(engine->GetPlatform().Device()));
    }
}

void SettingDialog::OnClickBtFeedback() {
    LogEvent("setting:click:feedback");
    AudioManager::PlayClick();
    if (Engine* engine = Engine::Instance()) {
        SettingLinks::Open(SettingLinks::FeedbackAddress(engine->GetPlatform().Device()));
    }
}

void SettingDialog::RequestBackHomeInterstitial() {
    DataManager& data = *DataManager::instance;
    if (!data.HomeInterstitialDue()) {
        return;
    }
    // The scene is left at once; the interstitial shows over the home screen and nothing waits
    // for it to close.
    if (data.ShowCoolDownInterstitial(nullptr, kBackHomePlace)) {
        // One back-to-home interstitial a day: the date gate closes until tomorrow.
        data.SetLastHomeInterstitialTime(data.TodayText());
    }
}

void SettingDialog::OnClickBtQuit() {
    AudioManager::PlayClick();
    RequestBackHomeInterstitial();
    if (m_scene == SettingScene::Level) {
        LogEvent("level:click:back");
    } else if (m_scene == SettingScene::Infinite) {
        LogEvent("limit:click:back");
    }
    if (Engine* engine = Engine::Instance()) {
        engine->Scenes().LoadScene("Start");
    }
}

void SettingDialog::OnClickBtTheme() {
    AudioManager::PlayClick();
    Close();
    if (m_hooks.OpenTheme) {
        m_hooks.OpenTheme();
    }
}

void SettingDialog::OnClickBtResume() {
    AudioManager::PlayClick();
    if (m_scene == SettingScene::Level) {
        LogEvent("level:click:resume");
    }
    if (m_scene == SettingScene::Infinite) {
        LogEvent("limit:click:resume");
    }
    Close();
}

void SettingDialog::OnClickBtQuitGame() {
    Close();
    if (m_scene == SettingScene::Home) {
        LogEvent("setting:click:back");
        if (m_hooks.OpenQuitDialog) {
            m_hooks.OpenQuitDialog();
        }
    }
}

void SettingDialog::OnClickBtFacebook() {
    LogEvent("setting:click:login");
    AudioManager::PlayClick();
    ISocialLogin* social = Features::instance ? Features::instance->SocialLogin() : nullptr;
    if (!social) {
        return;
    }
    if (social->FBIsLoggedIn()) {
        social->FBLogout();
        RefreshFacebook();
        Features::instance->RefreshSocialButtons();
        return;
    }
    Close();
    if (!DataManager::instance->FacebookGoldReceived()) {
        social->ShowFacebookDialog(true);
        return;
    }
    social->FBLogin([](int code) {
        if (ISocialLogin* registered = Features::instance ? Features::instance->SocialLogin() : nullptr) {
            registered->WhenFBLogin(code);
        }
    });
}

void SettingDialog::OnBack() {
    OnClickBtClose();
}

} // namespace Quenbrook
