// The services facade's bridge: the object that the outside services' callbacks are sent to. It
// survives scene loads, as those callbacks may arrive in any scene.
#include "engine/Engine.h"
#include "game/services/SdkManager.h"

namespace Quenbrook {

void SdkManager::MakeBridge() {
    SceneManager& scenes = m_engine.Scenes();
    m_bridge = &scenes.SceneRoot().AddChild(kBridgeName);
    scenes.DontDestroyOnLoad(*m_bridge);
}

} // namespace Quenbrook
