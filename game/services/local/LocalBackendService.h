#pragma once

#include <memory>

#include "game/services/AnalyticsRecorder.h"
#include "game/services/local/IBackendService.h"

namespace Quenbrook {

class Scheduler;

// The mobile backend on this machine. Its dependency check answers on the next frame with the
// status it is set to (available unless told otherwise), as the real one answers later on the
// main thread.
class LocalBackendService final : public IBackendService {
public:
    LocalBackendService(AnalyticsRecorder& recorder, Scheduler& scheduler);
    void CheckAndFixDependencies(std::function<void(DependencyStatus)> onResult) override;
    void LogAnalyticsEvent(const std::string& name, const TextPairs& parameters) override;

    void SetDependencyStatus(DependencyStatus status) { m_dependencyStatus = status; }

private:
    AnalyticsRecorder& m_recorder;
    Scheduler& m_scheduler;
    DependencyStatus m_dependencyStatus = DependencyStatus::Available;
    // A pending answer dies with the backend.
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};

} // namespace Quenbrook
