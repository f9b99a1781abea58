#pragma once

#include <functional>
#include <string>

#include "game/services/EventFields.h"

namespace Quenbrook {

// What the backend's check of its own dependencies found.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdaterequired,
    UnavailableOther,
};
const char* DependencyStatusName(DependencyStatus status);

// The mobile backend, as far as start-up and analytics go.
class IBackendService {
public:
    virtual ~IBackendService() = default;
    // Asynchronous; the result is delivered on the main loop, never inside this call.
    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> onResult) = 0;
    virtual void LogAnalyticsEvent(const std::string& name, const TextPairs& parameters) = 0;
};

} // namespace Quenbrook
