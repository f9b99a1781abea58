#include "game/foundation/RequireWorld.h"

#include <cstdlib>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/audio/AudioManager.h"
#include "game/foundation/text/LanguageManager.h"
#include "game/services/SdkManager.h"

namespace Quenbrook {

void RequireWorld(const char* scene) {
    const std::pair<const char*, const void*> managers[] = {{"DataManager", DataManager::instance},
                                                            {"LanguageManager", LanguageManager::instance},
                                                            {"AudioManager", AudioManager::instance},
                                                            {"SdkManager", SdkManager::instance}};
    bool complete = true;
    for (const auto& [name, manager] : managers) {
        if (!manager) {
            Log::Write(std::string("[") + scene + "] the scene was built without the " + name);
            complete = false;
        }
    }
    if (!complete) {
        std::abort();
    }
}

} // namespace Quenbrook
