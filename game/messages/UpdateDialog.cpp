#include "game/messages/UpdateDialog.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/foundation/audio/AudioManager.h"
#include "game/resources/Spreader.h"
#include "game/services/SdkManager.h"
#include "game/ui/base/RequireParts.h"

namespace Quenbrook {

void UpdateDialog::SetParts(const Parts& parts) {
    RequireParts("UpdateDialog", {{"TextTile", parts.TextTile},
                                  {"TextTips", parts.TextTips},
                                  {"TextGo", parts.TextGo},
                                  {"BtGo", parts.BtGo},
                                  {"BtNo", parts.BtNo},
                                  {"BtExit", parts.BtExit}});
    m_parts = parts;
    m_parts.BtGo->AddListener([this] { OnClickBtGo(); });
    m_parts.BtNo->AddListener([this] { OnClickBtNo(); });
    m_parts.BtExit->AddListener([this] { OnClickBtExit(); });
}

void UpdateDialog::Show(bool bForce) {
    m_bForce = bForce;
    m_parts.BtNo->GetNode().SetActive(!bForce);
    m_parts.BtExit->GetNode().SetActive(bForce);
    if (bForce) {
        m_parts.TextTile->SetText("Welcome Back");
        m_parts.TextTips->SetText(
            "We have added more challenging puzzles and new features for you. Come on and have a try!");
        m_parts.TextGo->SetText("UPDATE");
    } else {
        m_parts.TextTile->SetText("Note");
        m_parts.TextTips->SetText("The latest version is ready.");
        m_parts.TextGo->SetText("GO NOW");
    }
    ShowPanelEvent();
}

void UpdateDialog::OnClickBtGo() {
    AudioManager::PlayClick();
    const std::string address = SdkManager::instance->GetRemoteConfigStringValue("APP_CFG_LINK_DOWNLOAD");
    // Remote values are outside input: only a web page is opened.
    if (!IsWebAddress(address)) {
        Log::Write("[UpdateDialog] APP_CFG_LINK_DOWNLOAD is not an http or https address; nothing opened");
        return;
    }
    Engine::Instance()->GetPlatform().OpenUrl(address);
}

void UpdateDialog::OnClickBtNo() {
    AudioManager::PlayClick();
    Close();
}

void UpdateDialog::OnClickBtExit() {
    AudioManager::PlayClick();
    Engine::Instance()->GetPlatform().RequestQuit();
}

void UpdateDialog::OnBack() {
    if (!m_bForce) {
        OnClickBtNo();
    }
}

} // namespace Quenbrook
