#include "game/home/QuitDialog.h"

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "game/foundation/AudioManager.h"

namespace Quenbrook {

namespace {
void Click() {
    if (AudioManager::instance) {
        AudioManager::instance->PlayAudioEffect(AudioEffect::Click);
    }
}
} // namespace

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
    Click();
    if (Engine* engine = Engine::Instance()) {
        engine->GetPlatform().RequestQuit();
    }
}

void QuitDialog::OnClickBtNo() {
    Click();
    Close();
}

} // namespace Quenbrook
