// The services facade's link sharing.
#include "engine/core/Log.h"
#include "game/services/SdkManager.h"

namespace Quenbrook {

bool SdkManager::CanShareLink() const {
    return false;
}

std::string SdkManager::GetShareLink(const std::string& shareId) const {
    return m_defaultShareLink.empty() ? std::string() : m_defaultShareLink + "?share=" + shareId;
}

void SdkManager::FBShareLink(const std::string& link, const std::function<void(int)>& completion) {
    // Without a sharing service nothing is shared, and the caller hears so.
    Log::Format("[SdkManager] no sharing service for {}", link);
    if (completion) {
        completion(0);
    }
}

} // namespace Quenbrook
