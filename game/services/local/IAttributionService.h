#pragma once

#include <string>

namespace Quenbrook {

struct AttributionSettings {
    std::string appToken;
    bool sandbox = false; // the test environment rather than production
    bool allowSuppressLogLevel = true;
    bool verboseLog = false; // verbose when debugging, suppressed otherwise
};

// One paid ad impression as the attribution service takes it.
struct AdRevenueRecord {
    std::string source; // the attribution service's name for the mediation service
    double revenue = 0.0;
    std::string currency;
    std::string adRevenueNetwork;
    std::string adRevenueUnit;
    std::string adRevenuePlacement;
};

// The attribution service: installs and events by token.
class IAttributionService {
public:
    virtual ~IAttributionService() = default;
    virtual void Start(const AttributionSettings& settings) = 0;
    virtual void TrackEvent(const std::string& eventToken) = 0;
    virtual void TrackAdRevenue(const AdRevenueRecord& record) = 0;
};

} // namespace Quenbrook
