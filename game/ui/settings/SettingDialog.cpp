#include "game/ui/settings/SettingDialog.h"

#include "engine/Engine.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/audio/AudioManager.h"
#include "game/foundation/text/LanguageManager.h"
#include "game/services/SdkManager.h"
#include "game/ui/settings/SettingLinks.h"

namespace Quenbrook {

namespace {

constexpr int kHomeTitleId = 6;
constexpr int kPauseTitleId = 11;

void SetActive(Node* node, bool on) {
    if (node) {
        node->SetActive(on);
    }
}

void Listen(Button* button, std::function<void()> handler) {
    if (button) {
        button->AddListener(std::move(handler));
    }
}

void LogEvent(const char* name) {
    SdkManager::instance->LogEvent(name);
}

} // namespace

void SettingDialog::Setup(SettingScene scene, SettingHooks hooks) {
    m_scene = scene;
    m_hooks = std::move(hooks);
}

void SettingDialog::Bind(Button* close, Button* music, Button* sound, Button* rate, Button* feedback,
                         Button* backHome, Button* resume, Button* theme, Button* quitGame,
                         Button* facebook) {
    Listen(close, [this] { OnClickBtClose(); });
    Listen(music, [this] { OnClickBtMusic(); });
    Listen(sound, [this] { OnClickBtSound(); });
    Listen(rate, [this] { OnClickBtRate(); });
    Listen(feedback, [this] { OnClickBtFeedback(); });
    Listen(backHome, [this] { OnClickBtQuit(); });
    Listen(resume, [this] { OnClickBtResume(); });
    Listen(theme, [this] { OnClickBtTheme(); });
    Listen(quitGame, [this] { OnClickBtQuitGame(); });
    Listen(facebook, [this] { OnClickBtFacebook(); });
}

void SettingDialog::Show() {
    RefreshFacebook();
    const bool home = m_scene == SettingScene::Home;
    if (TextTitle && LanguageManager::instance) {
        TextTitle->SetText(LanguageManager::instance->GetTextById(home ? kHomeTitleId : kPauseTitleId));
    }
    SetActive(BtRate, home);
    SetActive(BtFeedback, home);
    SetActive(BtQuit, false);
    SetActive(BtResume, false);
    SetActive(BtBackHome, !home);
    SetActive(BtContinue, !home);
    SetActive(BtQuitGame, home && static_cast<bool>(m_hooks.OpenQuitDialog));
    SetActive(BtTheme, m_scene == SettingScene::Level && static_cast<bool>(m_hooks.OpenTheme));
    RefreshSwitches();
    ShowPanelEvent();
    if (m_hooks.SetLevelTimer) {
        // A second Show while open must not forget that the first one stopped the clock.
        m_bHeldTimer = m_bHeldTimer || !m_hooks.LevelTimerRunning || m_hooks.LevelTimerRunning();
        m_hooks.SetLevelTimer(false);
    }
    if (m_hooks.PauseInfiniteTimer) {
        m_hooks.PauseInfiniteTimer(true);
    }
}

void SettingDialog::RefreshSwitches() {
    const bool music = AudioManager::instance && AudioManager::instance->MusicStatus();
    const bool sound = AudioManager::instance && AudioManager::instance->SoundStatus();
    SetActive(MusicOn, music);
    SetActive(MusicOff, !music);
    SetActive(SoundOn, sound);
    SetActive(SoundOff, !sound);
}

void SettingDialog::RefreshFacebook() {
    // The social network is not connected in this build, so the player is always logged out.
    if (TextFacebook) {
        TextFacebook->SetText("LOG IN");
    }
    SetActive(ImgCoin, DataManager::instance && !DataManager::instance->FacebookGoldReceived());
}

void SettingDialog::ResumeTimers() {
    if (m_hooks.SetLevelTimer && m_bHeldTimer) {
        m_hooks.SetLevelTimer(true);
    }
    m_bHeldTimer = false;
    if (m_hooks.PauseInfiniteTimer) {
        m_hooks.PauseInfiniteTimer(false);
    }
}

void SettingDialog::OnDisable() {
    DialogBase::OnDisable();
    // Every way out that does not restart the clock hands it on (the theme dialog) or leaves
    // the scene; the next opening looks at the clock afresh.
    m_bHeldTimer = false;
}

void SettingDialog::OnClickBtClose() {
    AudioManager::PlayClick();
    ResumeTimers();
    Close();
}

void SettingDialog::OnClickBtMusic() {
    LogEvent("setting:click:music");
    if (AudioManager* audio = AudioManager::instance) {
        audio->SetMusicStatus(!audio->MusicStatus());
    }
    RefreshSwitches();
    // After the switch, so that the click is heard exactly when sound is on.
    AudioManager::PlayClick();
}

void SettingDialog::OnClickBtSound() {
    LogEvent("setting:click:sound");
    if (AudioManager* audio = AudioManager::instance) {
        audio->SetSoundStatus(!audio->SoundStatus());
    }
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
    DataManager* data = DataManager::instance;
    if (!data || !data->HomeInterstitialDue()) {
        return;
    }
    // The scene is left at once; the interstitial shows over the home screen and nothing waits
    // for it to close.
    if (data->ShowCoolDownInterstitial(nullptr, kBackHomePlace)) {
        // One back-to-home interstitial a day: the date gate closes until tomorrow.
        data->SetLastHomeInterstitialTime(data->TodayText());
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
    if (m_hooks.SetLevelTimer) {
        LogEvent("level:click:resume");
    }
    if (m_hooks.PauseInfiniteTimer) {
        LogEvent("limit:click:resume");
    }
    ResumeTimers();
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
    // Logging in arrives with the cloud save; until then the button only answers the tap.
}

} // namespace Quenbrook
