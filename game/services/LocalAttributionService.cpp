#include "game/services/LocalAttributionService.h"

namespace Quenbrook {

void LocalAttributionService::Start(const AttributionSettings& settings) {
    m_recorder.RecordSetup("attribution", "start",
                           {{"environment", settings.sandbox ? "sandbox" : "production"},
                            {"allowSuppressLogLevel", settings.allowSuppressLogLevel},
                            {"logLevel", settings.verboseLog ? "verbose" : "suppress"}});
}

void LocalAttributionService::TrackEvent(const std::string& eventToken) {
    m_recorder.RecordEvent("attribution", eventToken, EventFields::object());
}

} // namespace Quenbrook
