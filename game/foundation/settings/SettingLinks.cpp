#include "game/foundation/settings/SettingLinks.h"

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/core/Log.h"

namespace Quenbrook::SettingLinks {

namespace {
bool StartsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}
} // namespace

std::string StoreAddress(const DeviceInfo& device) {
    return kStoreDetailsAddress + Escape(device.packageId);
}

std::string FeedbackBody(const DeviceInfo& device) {
    return "\n\n\n*******\nPlease don't delete the important info below!\nVersion:  " + device.appVersion +
           "\nPlatform: " + kPlatformName + "\nPackageName: " + device.packageId + "\n\nSent from my " +
           device.deviceName;
}

std::string FeedbackAddress(const DeviceInfo& device) {
    return fmt::format("mailto:{0}?subject={1}&body={2}", kSupportMail, Escape(kFeedbackSubject),
                       Escape(FeedbackBody(device)));
}

std::string Escape(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += fmt::format("%{:02X}", c);
        }
    }
    return out;
}

bool Open(const std::string& address) {
    if (!StartsWith(address, "mailto:") && !StartsWith(address, "http://") &&
        !StartsWith(address, "https://")) {
        // The address itself may carry what the player typed; the scheme is all the log needs.
        Log::Write("[SettingDialog] refused to open an address that is neither mail nor web");
        return false;
    }
    Engine* engine = Engine::Instance();
    return engine && engine->GetPlatform().OpenUrl(address);
}

} // namespace Quenbrook::SettingLinks
