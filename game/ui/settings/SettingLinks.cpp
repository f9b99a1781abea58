#include "game/ui/settings/SettingLinks.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "game/ui/settings/RateLinks.h"

namespace Quenbrook::SettingLinks {

namespace {
RateLinks Links() {
    Engine* engine = Engine::Instance();
    return engine ? RateLinks::Load(engine->Assets()) : RateLinks{};
}
} // namespace

std::string StoreAddress(const DeviceInfo& device) {
    return Links().StoreUrl(device);
}

std::string FeedbackBody(const DeviceInfo& device) {
    return RateLinks::FeedbackBody(device, PlatformName());
}

std::string FeedbackAddress(const DeviceInfo& device) {
    return Links().FeedbackMailUrl(device, PlatformName());
}

std::string Escape(const std::string& text) {
    return RateLinks::Escape(text);
}

bool Open(const std::string& address) {
    if (!RateLinks::IsAllowedUrl(address)) {
        // The address itself may carry what the player typed; the scheme is all the log needs.
        Log::Write("[SettingDialog] refused to open an address that is neither mail nor web");
        return false;
    }
    Engine* engine = Engine::Instance();
    return engine && engine->GetPlatform().OpenUrl(address);
}

} // namespace Quenbrook::SettingLinks
