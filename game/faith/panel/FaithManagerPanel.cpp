// FaithManager's side of the faith panel: opening it and its music.
#include "engine/Engine.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "game/faith/FaithManager.h"
#include "game/faith/panel/FaithPanel.h"
#include "game/faith/panel/FaithPanelBuilder.h"
#include "game/faith/panel/FaithPanelSounds.h"
#include "game/foundation/audio/AudioManager.h"
#include "game/services/SdkManager.h"

namespace Quenbrook {

namespace {
// Below every dialog of the layer, so that the gift box and the tips are drawn over the panel.
constexpr int kPanelSortOrder = -1;
} // namespace

void FaithManager::ShowFaithPanel(Node* parent, int from) {
    if (!parent) {
        parent = m_engine.Scenes().SceneRoot().Find("Canvas");
    }
    if (!parent) {
        return;
    }
    Node* node = nullptr;
    for (const auto& child : parent->Children()) {
        if (child->Name() == "FaithPanel" && !child->IsDestroyed()) {
            node = child.get();
        }
    }
    FaithPanel* panel = node ? node->GetComponent<FaithPanel>() : &BuildFaithPanel(*parent);
    if (!panel) {
        return;
    }
    panel->Show();
    panel->GetNode().SetSortOrder(kPanelSortOrder);
    m_panelPause.Pause();
    SetInFaithPanel(true);
    if (SdkManager::instance) {
        SdkManager::instance->LogEvent(from == 1 ? "tree:game:click" : "tree:home:click");
    }
}

void FaithManager::PlayMusic() {
    if (AudioManager::instance) {
        AudioManager::instance->PlayMusic(FaithPanelSounds::ClipName(FaithAudioType::Bgm));
    }
}

void FaithManager::ReplayMusic() {
    if (AudioManager::instance) {
        AudioManager::instance->ReplayMusic(FaithPanelSounds::ClipName(FaithAudioType::Bgm));
    }
}

void FaithManager::StopMusic() {
    if (AudioManager::instance) {
        AudioManager::instance->PlayPreMusic();
    }
    SetInFaithPanel(false);
    m_panelPause.Resume();
}

} // namespace Quenbrook
