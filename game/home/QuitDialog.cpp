#include "game/home/QuitDialog.h"

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "game/foundation/audio/AudioManager.h"
#include "game/ui/base/RequireParts.h"

namespace Quenbrook {

void QuitDialog::SetParts(const Parts& parts) {
    RequireParts("QuitDialog", {{"BtYes", parts.BtYes}, {"BtNo", parts.BtNo}});
    m_parts = parts;
}

void QuitDialog::Bind() {
    m_parts.BtYes->AddListener([this] { OnClickBtYes(); });
    m_parts.BtNo->AddListener([this] { OnClickBtNo(); });
}

void QuitDialog::Show() {
    ShowPanelEvent();
}

void QuitDialog::OnClickBtYes() {
    AudioManager::PlayClick();
    if (Engine* engine = Engine::Instance()) {
        engine->GetPlatform().RequestQuit();
    }
}

void QuitDialog::OnClickBtNo() {
    AudioManager::PlayClick();
    Close();
}

void QuitDialog::OnBack() {
    OnClickBtNo();
}

} // namespace Quenbrook
