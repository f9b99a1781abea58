/*
 * Turns attribution calls into recorder entries under "attribution": the start goes in as a setup
 * call, tracked events and ad revenue as events. No state is kept between calls, so events are
 * recorded with or without a start.
 */
#include "game/services/local/LocalAttributionService.h"

namespace Quenbrook {

void LocalAttributionService::Start(const AttributionSettings& settings) {
    // The flags are written as words: sandbox false reads "production", verboseLog false reads
    // "suppress".
    m_recorder.RecordSetup("attribution", "start",
                           {{"environment", settings.sandbox ? "sandbox" : "production"},
                            {"allowSuppressLogLevel", settings.allowSuppressLogLevel},
                            {"logLevel", settings.verboseLog ? "verbose" : "suppress"}});
}

// The token itself serves as the event's name, with an empty object for its fields.
void LocalAttributionService::TrackEvent(const std::string& eventToken) {
    m_recorder.RecordEvent("attribution", eventToken, EventFields::object());
}

void LocalAttributionService::TrackAdRevenue(const AdRevenueRecord& record) {
    m_recorder.RecordEvent("attribution", "ad_revenue",
                           {{"source", record.source},
                            {"revenue", record.revenue},
                            {"currency", record.currency},
                            {"adRevenueNetwork", record.adRevenueNetwork},
                            {"adRevenueUnit", record.adRevenueUnit},
                            {"adRevenuePlacement", record.adRevenuePlacement}});
}

} // namespace Quenbrook
