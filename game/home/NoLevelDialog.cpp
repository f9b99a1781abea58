#include "game/home/NoLevelDialog.h"

#include "engine/Engine.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/foundation/audio/AudioManager.h"

namespace Quenbrook {

void NoLevelDialog::Bind() {
    if (BtGo) {
        BtGo->AddListener([this] { OnClickBtGo(); });
    }
    if (BtClose) {
        BtClose->AddListener([this] { OnClickBtClose(); });
    }
}

void NoLevelDialog::Show() {
    if (TipsText) {
        TipsText->SetText(kTips);
    }
    if (GoText) {
        GoText->SetText(kGo);
    }
    if (BtGo) {
        BtGo->GetNode().SetActive(!gameurl.empty());
    }
    ShowPanelEvent();
}

void NoLevelDialog::OnClickBtGo() {
    AudioManager::PlayClick();
    if (Engine* engine = Engine::Instance()) {
        engine->GetPlatform().OpenUrl(gameurl);
    }
}

void NoLevelDialog::OnClickBtClose() {
    AudioManager::PlayClick();
    Close();
}

} // namespace Quenbrook
