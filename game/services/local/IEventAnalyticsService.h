#pragma once

#include <string>

#include "game/services/EventFields.h"

namespace Quenbrook {

struct EventAnalyticsSettings {
    std::string apiKey;
    bool crashReporting = true;
    bool logging = true;
    bool verboseLog = true;
    bool messaging = true;
    bool reportLocation = true;
};

// The key-based event analytics service.
class IEventAnalyticsService {
public:
    virtual ~IEventAnalyticsService() = default;
    virtual void Start(const EventAnalyticsSettings& settings) = 0;
    // Events are taken whether or not the service was started.
    virtual void LogEvent(const std::string& name, const TextPairs& parameters) = 0;
};

} // namespace Quenbrook
