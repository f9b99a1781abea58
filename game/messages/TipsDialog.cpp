#include "game/messages/TipsDialog.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/foundation/audio/AudioManager.h"
#include "game/ui/base/RequireParts.h"

namespace Quenbrook {

void TipsDialog::SetParts(const Parts& parts) {
    RequireParts("TipsDialog", {{"TextTips", parts.TextTips}, {"BtClose", parts.BtClose}});
    m_parts = parts;
    m_parts.BtClose->AddListener([this] { OnClickBtClose(); });
}

void TipsDialog::ShowTips(const std::string& text) {
    m_parts.TextTips->SetText(text);
    ShowPanelEvent();
}

void TipsDialog::OnClickBtClose() {
    AudioManager::PlayClick();
    Close();
}

} // namespace Quenbrook
