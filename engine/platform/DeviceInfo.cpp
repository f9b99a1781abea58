#include "engine/platform/DeviceInfo.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <map>

#ifndef QUEN_APP_VERSION
#define QUEN_APP_VERSION "1.0.0.0"
#endif

namespace Quenbrook {

std::string DeviceInfo::LanguageFromLocale(const std::string& locale) {
    static const std::map<std::string, std::string> names = {
        {"es", "Spanish"}, {"en", "English"},  {"de", "German"}, {"fr", "French"},  {"pt", "Portuguese"},
        {"ru", "Russian"}, {"ro", "Romanian"}, {"ar", "Arabic"}, {"it", "Italian"}, {"ja", "Japanese"},
    };
    // The language code is what comes before the territory, codeset or modifier.
    std::string code;
    for (char c : locale) {
        if (c == '_' || c == '-' || c == '.' || c == '@') {
            break;
        }
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    auto it = names.find(code);
    return it == names.end() ? "English" : it->second;
}

DeviceInfo DeviceInfo::Detect() {
    DeviceInfo info;
    // The usual precedence of the locale variables for messages.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) {
            info.language = LanguageFromLocale(value);
            break;
        }
    }
    info.appVersion = QUEN_APP_VERSION;

    utsname system{};
    if (uname(&system) == 0) {
        info.deviceName = system.nodename;
        info.deviceModel = std::string(system.sysname) + " " + system.machine;
    }
    char host[256] = {};
    if (gethostname(host, sizeof(host) - 1) == 0 && host[0] != '\0') {
        info.deviceName = host;
    }
    return info;
}

} // namespace Quenbrook
