#include "game/infinite/InfiniteHomeButton.h"

#include "engine/Engine.h"
#include "engine/scene/SceneManager.h"
#include "game/infinite/InfiniteManager.h"

namespace Quenbrook {

bool InfiniteHomeButton::IsShown() const {
    return InfiniteManager::instance && InfiniteManager::instance->IsAvailable();
}

void InfiniteHomeButton::Open(Node& /*dialogLayer*/) {
    Engine::Instance()->Scenes().LoadScene("Infinite");
}

} // namespace Quenbrook
