/*
 * Records backend calls under "backend" and answers the dependency check through the scheduler
 * with a status that SetDependencyStatus can change. Analytics events go straight to the recorder
 * and have no answer.
 */
#include "game/services/local/LocalBackendService.h"

#include "engine/core/Scheduler.h"

namespace Quenbrook {

const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
    case DependencyStatus::Available:
        return "Available";
    case DependencyStatus::UnavailableDisabled:
        return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid:
        return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing:
        return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission:
        return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdating:
        return "UnavailableUpdating";
    case DependencyStatus::UnavailableUpdaterequired:
        return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableOther:
        // Leaves the switch for the return below it, which also names a value outside the
        // enumerators.
        break;
    }
    return "UnavailableOther";
}

LocalBackendService::LocalBackendService(AnalyticsRecorder& recorder, Scheduler& scheduler)
    : m_recorder(recorder), m_scheduler(scheduler) {}

void LocalBackendService::CheckAndFixDependencies(std::function<void(DependencyStatus)> onResult) {
    m_recorder.RecordSetup("backend", "checkDependencies", EventFields::object());
    // Copied at the time of the call, so a later SetDependencyStatus affects the next check and
    // not the answer already pending.
    DependencyStatus status = m_dependencyStatus;
    // The zero delay keeps the callback from running inside this call, and the lambda holds copies
    // only, so it needs nothing from this object.
    m_scheduler.Schedule(
        0.0f,
        [onResult = std::move(onResult), status] {
            if (onResult) {
                onResult(status);
            }
        },
        m_life);
}

void LocalBackendService::LogAnalyticsEvent(const std::string& name, const TextPairs& parameters) {
    m_recorder.RecordEvent("backend", name, FromTextPairs(parameters));
}

} // namespace Quenbrook
