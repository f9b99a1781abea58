#pragma once

#include "game/services/AnalyticsRecorder.h"
#include "game/services/local/IAttributionService.h"

namespace Quenbrook {

// Attribution on this machine: what it is told goes to the recorder. The app token is a service
// key and is never recorded.
class LocalAttributionService final : public IAttributionService {
public:
    explicit LocalAttributionService(AnalyticsRecorder& recorder) : m_recorder(recorder) {}
    void Start(const AttributionSettings& settings) override;
    void TrackEvent(const std::string& eventToken) override;
    // Recorded as the event "ad_revenue".
    void TrackAdRevenue(const AdRevenueRecord& record) override;

private:
    AnalyticsRecorder& m_recorder;
};

} // namespace Quenbrook
