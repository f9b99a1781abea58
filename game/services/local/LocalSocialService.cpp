#include "game/services/local/LocalSocialService.h"

namespace Quenbrook {

void LocalSocialService::Init(std::function<void(bool succeeded)> onInitComplete) {
    m_recorder.RecordSetup("social", "init", EventFields::object());
    m_bInitialized = true;
    if (onInitComplete) {
        onInitComplete(true);
    }
}

void LocalSocialService::ActivateApp() {
    m_recorder.RecordSetup("social", "activateApp", EventFields::object());
}

void LocalSocialService::LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                                     const EventFields& parameters) {
    EventFields call = {{"service", "social"},
                        {"kind", "event"},
                        {"name", name},
                        {"fields", parameters.is_object() ? parameters : EventFields::object()}};
    if (valueToSum) {
        call["valueToSum"] = *valueToSum;
    }
    m_recorder.Record(std::move(call));
}

} // namespace Quenbrook
