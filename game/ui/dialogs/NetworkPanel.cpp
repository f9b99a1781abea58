#include "game/ui/dialogs/NetworkPanel.h"

#include "engine/Engine.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/foundation/audio/AudioManager.h"
#include "game/foundation/text/TextOf.h"
#include "game/services/SdkManager.h"
#include "game/ui/base/RequireParts.h"

namespace Quenbrook {

NetworkPanel* NetworkPanel::instance = nullptr;

NetworkPanel::NetworkPanel() {
    instance = this;
}

NetworkPanel::~NetworkPanel() {
    if (instance == this) {
        instance = nullptr;
    }
}

void NetworkPanel::SetParts(const Parts& parts) {
    RequireParts("NetworkPanel", {{"TitleText", parts.TitleText},
                                  {"TipsText", parts.TipsText},
                                  {"QuitText", parts.QuitText},
                                  {"RetryText", parts.RetryText},
                                  {"RetryButton", parts.RetryButton},
                                  {"QuitButton", parts.QuitButton}});
    m_parts = parts;
    m_parts.RetryButton->AddListener([this] { OnClickRetryButton(); });
    m_parts.QuitButton->AddListener([this] { OnClickQuitButton(); });
}

void NetworkPanel::InitNetworkPanel(std::function<void()> action) {
    CloseAction = std::move(action);
    clickCount = kRetries;
    m_parts.TitleText->SetText(TextOf("con_err"));
    m_parts.TipsText->SetText(TextOf("network_1"));
    m_parts.QuitText->SetText(TextOf("pause_3"));
    m_parts.RetryText->SetText(TextOf("retry"));
    m_parts.RetryButton->GetNode().SetActive(true);
    ShowPanelEvent();
    if (!m_pause.IsPaused()) {
        m_pause.Pause();
    }
}

void NetworkPanel::OnClickRetryButton() {
    AudioManager::PlayClick();
    if (!SdkManager::instance->NetworkAvailable()) {
        clickCount -= 1;
        if (clickCount <= 0) {
            m_parts.RetryButton->GetNode().SetActive(false);
        }
        ShowPanelEvent();
        return;
    }
    std::function<void()> action = std::move(CloseAction);
    CloseAction = nullptr;
    Close();
    if (action) {
        action();
    }
    // Closing has resumed play already (OnDisable); this covers a panel closed while inactive.
    if (m_pause.IsPaused()) {
        m_pause.Resume();
    }
}

void NetworkPanel::OnClickQuitButton() {
    AudioManager::PlayClick();
    Engine::Instance()->GetPlatform().RequestQuit();
}

void NetworkPanel::OnDisable() {
    DialogBase::OnDisable();
    // However the panel goes (a scene change, the app closing), play is not left paused by it.
    if (m_pause.IsPaused()) {
        m_pause.Resume();
    }
}

} // namespace Quenbrook
