#include "game/foundation/GameStartup.h"

#include "game/foundation/DataManager.h"
#include "game/foundation/text/LanguageManager.h"
#include "game/services/SdkManager.h"

namespace Quenbrook {

void StartGameServices() {
    SdkManager::instance->InitSdk();
    bool firstStart = DataManager::instance == nullptr;
    DataManager::CreateIfMissing();
    if (firstStart) {
        LanguageManager::instance->Start();
    }
}

} // namespace Quenbrook
