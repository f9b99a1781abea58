#pragma once

#include <string>

namespace Quenbrook {

// What the game reports about the device it runs on.
struct DeviceInfo {
    std::string language = "English"; // the system language's English name, e.g. "Spanish"
    std::string packageId = "com.quenbrook.trivia";
    std::string appVersion;
    std::string deviceName;
    std::string deviceModel;

    // From the locale environment, the host name and uname.
    static DeviceInfo Detect();
    // "es_ES.UTF-8" -> "Spanish"; unknown, "C" and "POSIX" read as English.
    static std::string LanguageFromLocale(const std::string& locale);
};

} // namespace Quenbrook
