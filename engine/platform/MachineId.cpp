#include "engine/platform/MachineId.h"

#include <dlfcn.h>

#include <systemd/sd-id128.h>

#include "engine/core/DynamicSymbol.h"
#include "engine/core/Log.h"

namespace Quenbrook {

namespace {
// The app's own id, mixed into the machine id; it never changes, or every device id would.
constexpr sd_id128_t kAppId = {
    {0x6b, 0x2e, 0x91, 0x4c, 0xd0, 0x57, 0x4f, 0x8a, 0x9e, 0x13, 0x77, 0xc5, 0x0a, 0xf4, 0x28, 0xb6}};
} // namespace

std::string AppSpecificDeviceId() {
    // Opened when first asked rather than linked: most runs never need it.
    static decltype(&sd_id128_get_machine_app_specific) appSpecific = [] {
        decltype(&sd_id128_get_machine_app_specific) function = nullptr;
        void* library = dlopen("libsystemd.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!library || !BindSymbol(library, "sd_id128_get_machine_app_specific", function)) {
            Log::Write("[Platform] libsystemd is not available: the device id reads \"unknown\"");
            return decltype(function){nullptr};
        }
        return function;
    }();
    sd_id128_t id{};
    if (!appSpecific || appSpecific(kAppId, &id) < 0) {
        return "unknown";
    }
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (uint8_t byte : id.bytes) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0xF];
    }
    return text;
}

} // namespace Quenbrook
