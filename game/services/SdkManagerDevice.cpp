// The services facade's identities and device facts.
#include "engine/Engine.h"
#include "game/services/SdkManager.h"

namespace Quenbrook {

bool SdkManager::NetworkAvailable() const {
    return m_engine.GetPlatform().IsNetworkReachable();
}

// The order of the keys is the order of preference. "guest" doubles as the default for a missing
// key, so a stored "guest" is passed over just like no value.
std::string SdkManager::GetUID() const {
    const ISettingsStore& store = m_engine.Store();
    for (const char* key : {KEY_UUID, KEY_FBAUTH_ID, KEY_THIRD_ID}) {
        std::string value = store.GetString(key, "guest");
        if (value != "guest") {
            return value;
        }
    }
    return "guest";
}

int64_t SdkManager::GetCurTimeStamp() const {
    return m_engine.GetClock().Now().ToSeconds();
}

} // namespace Quenbrook
