#include "game/challenge/lobby/ChallengeInfoDialog.h"

#include "engine/ui/Button.h"
#include "game/foundation/audio/AudioManager.h"
#include "game/foundation/events/EnumEvent.h"
#include "game/foundation/events/EnumEventSystem.h"
#include "game/ui/base/RequireParts.h"

namespace Quenbrook {

void ChallengeInfoDialog::SetParts(const Parts& parts) {
    RequireParts("ChallengeInfoDialog", {{"BtClose", parts.BtClose}});
    m_parts = parts;
}

void ChallengeInfoDialog::Bind() {
    m_parts.BtClose->AddListener([this] { OnClickClose(); });
}

void ChallengeInfoDialog::Show() {
    ShowPanelEvent();
}

void ChallengeInfoDialog::OnClickClose() {
    AudioManager::PlayClick();
    Close();
    EnumEventSystem::SendEvent(EnumEvent::ChallengeDailogEft);
}

} // namespace Quenbrook
