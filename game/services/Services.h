#pragma once

#include <filesystem>

#include "game/services/AnalyticsRecorder.h"
#include "game/services/ads/LocalAdNetwork.h"
#include "game/services/backend/HttpBackendService.h"
#include "game/services/local/LocalAttributionService.h"
#include "game/services/local/LocalEventAnalyticsService.h"
#include "game/services/local/LocalSocialService.h"

namespace Quenbrook {

class HttpClient;
class Scheduler;
class SceneManager;

// The outside services of one run: the backend over HTTP, the others local stand-ins, all
// writing to one recorder. The recorder comes first so that it outlives every service that holds it.
class Services {
public:
    Services(const std::filesystem::path& persistentDir, Scheduler& scheduler, SceneManager& scenes,
             HttpClient& http)
        : m_recorder(persistentDir), m_attribution(m_recorder),
          m_social(m_recorder, persistentDir, scheduler, scenes), m_analytics(m_recorder),
          m_backend(m_recorder, scheduler, http), m_ads(scheduler, scenes) {}
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    AnalyticsRecorder& Recorder() { return m_recorder; }
    IAttributionService& Attribution() { return m_attribution; }
    ISocialService& Social() { return m_social; }
    IEventAnalyticsService& EventAnalytics() { return m_analytics; }
    IBackendService& Backend() { return m_backend; }
    IAdNetwork& Ads() { return m_ads; }
    HttpBackendService& HttpBackend() { return m_backend; }
    LocalSocialService& LocalSocial() { return m_social; }
    LocalAdNetwork& LocalAds() { return m_ads; }

private:
    AnalyticsRecorder m_recorder;
    LocalAttributionService m_attribution;
    LocalSocialService m_social;
    LocalEventAnalyticsService m_analytics;
    HttpBackendService m_backend;
    LocalAdNetwork m_ads;
};

} // namespace Quenbrook
