#pragma once

#include <string>

namespace Quenbrook {

struct AttributionSettings {
    std::string appToken;
    bool sandbox = false; // the test environment rather than production
    bool allowSuppressLogLevel = true;
    bool verboseLog = false; // verbose when debugging, suppressed otherwise
};

// The attribution service: installs and events by token.
class IAttributionService {
public:
    virtual ~IAttributionService() = default;
    virtual void Start(const AttributionSettings& settings) = 0;
    virtual void TrackEvent(const std::string& eventToken) = 0;
};

} // namespace Quenbrook
