#pragma once

#include "game/services/AnalyticsRecorder.h"
#include "game/services/local/IEventAnalyticsService.h"

namespace Quenbrook {

// Event analytics on this machine: events go to the recorder. The key is never recorded.
class LocalEventAnalyticsService final : public IEventAnalyticsService {
public:
    explicit LocalEventAnalyticsService(AnalyticsRecorder& recorder) : m_recorder(recorder) {}
    void Start(const EventAnalyticsSettings& settings) override;
    void LogEvent(const std::string& name, const TextPairs& parameters) override;
    bool IsStarted() const { return m_bStarted; }

private:
    AnalyticsRecorder& m_recorder;
    bool m_bStarted = false;
};

} // namespace Quenbrook
