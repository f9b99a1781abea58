#include "game/home/NoLevelDialog.h"

#include "engine/Engine.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/foundation/audio/AudioManager.h"
#include "game/ui/base/RequireParts.h"

namespace Quenbrook {

void NoLevelDialog::SetParts(const Parts& parts) {
    RequireParts("NoLevelDialog", {{"TipsText", parts.TipsText},
                                   {"GoText", parts.GoText},
                                   {"BtGo", parts.BtGo},
                                   {"BtClose", parts.BtClose}});
    m_parts = parts;
}

void NoLevelDialog::Bind() {
    m_parts.BtGo->AddListener([this] { OnClickBtGo(); });
    m_parts.BtClose->AddListener([this] { OnClickBtClose(); });
}

void NoLevelDialog::Show() {
    m_parts.TipsText->SetText(kTips);
    m_parts.GoText->SetText(kGo);
    m_parts.BtGo->GetNode().SetActive(!m_parts.gameurl.empty());
    ShowPanelEvent();
}

void NoLevelDialog::OnClickBtGo() {
    AudioManager::PlayClick();
    if (Engine* engine = Engine::Instance()) {
        engine->GetPlatform().OpenUrl(m_parts.gameurl);
    }
}

void NoLevelDialog::OnClickBtClose() {
    AudioManager::PlayClick();
    Close();
}

void NoLevelDialog::OnBack() {
    OnClickBtClose();
}

} // namespace Quenbrook
