// The services facade's link sharing.
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "game/services/SdkManager.h"
#include "game/services/ShareLinks.h"

namespace Quenbrook {

bool SdkManager::CanShareLink() const {
    return !m_firebaseHost.empty() && m_services->Social().IsInitialized();
}

std::string SdkManager::GetShareLink(const std::string& pageType) {
    if (m_firebaseHost.empty()) {
        return "";
    }
    if (!m_shareConfig) {
        m_shareConfig = ShareLinks::ParseConfig(GetRemoteConfigStringValue("WEB_CFG_SHARE"));
    }
    return ShareLinks::Build({m_firebaseHost, m_appTxt, m_defaultShareLink}, m_shareConfig, pageType,
                             m_engine.GetRandom());
}

void SdkManager::FBShareLink(const std::string& link, const std::function<void(int)>& completion) {
    if (link.empty()) {
        Log::Write("[SdkManager FBShareLink] no share link; nothing is shared");
        if (completion) {
            completion(0);
        }
        return;
    }
    m_services->Social().ShareLink(link, [completion](int result) {
        if (completion) {
            completion(result == 1 ? 1 : 0);
        }
    });
}

} // namespace Quenbrook
