#include "game/home/QuitDialog.h"

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "game/foundation/audio/AudioManager.h"

namespace Quenbrook {

void QuitDialog::Bind() {
    if (BtYes) {
        BtYes->AddListener([this] { OnClickBtYes(); });
    }
    if (BtNo) {
        BtNo->AddListener([this] { OnClickBtNo(); });
    }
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

} // namespace Quenbrook
