/*
 * Writes event analytics to the recorder under "analytics": the start as a setup call with its
 * switches, later events with their text pairs turned into fields.
 */
#include "game/services/local/LocalEventAnalyticsService.h"

namespace Quenbrook {

void LocalEventAnalyticsService::Start(const EventAnalyticsSettings& settings) {
    // Feeds IsStarted only; LogEvent doesn't look at it.
    m_bStarted = true;
    m_recorder.RecordSetup("analytics", "start",
                           {{"crashReporting", settings.crashReporting},
                            {"logging", settings.logging},
                            {"logLevel", settings.verboseLog ? "verbose" : "default"},
                            {"messaging", settings.messaging},
                            {"reportLocation", settings.reportLocation}});
}

void LocalEventAnalyticsService::LogEvent(const std::string& name, const TextPairs& parameters) {
    m_recorder.RecordEvent("analytics", name, FromTextPairs(parameters));
}

} // namespace Quenbrook
