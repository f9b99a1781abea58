#include "game/ui/settings/RateLinks.h"

#include <array>
#include <cctype>
#include <string_view>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"
#include "engine/platform/DeviceInfo.h"

namespace Quenbrook {

namespace {

std::string ReadText(const nlohmann::json& json, const char* key) {
    auto it = json.find(key);
    return it != json.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::string SchemeOf(const std::string& url) {
    size_t colon = url.find(':');
    if (colon == std::string::npos) {
        return {};
    }
    std::string scheme;
    for (size_t i = 0; i < colon; ++i) {
        scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(url[i])));
    }
    return scheme;
}

} // namespace

RateLinks RateLinks::Load(AssetStore& assets) {
    RateLinks links;
    const nlohmann::json* json = assets.LoadConfig(kAsset);
    if (!json || !json->is_object()) {
        Log::Write("[RateLinks] no RateLinks configuration; the prompt opens nothing");
        return links;
    }
    links.SupportMail = ReadText(*json, "SupportMail");
    links.StoreDetailsUrl = ReadText(*json, "StoreDetailsUrl");
    return links;
}

std::string RateLinks::StoreUrl(const DeviceInfo& device) const {
    if (StoreDetailsUrl.empty()) {
        return {};
    }
    return StoreDetailsUrl + Escape(device.packageId);
}

std::string RateLinks::FeedbackBody(const DeviceInfo& device, const std::string& platformName) {
    return fmt::format(
        "\n\n\n*******\nPlease don't delete the important info below!\nVersion:  {}\nPlatform: "
        "{}\nPackageName: {}\n\nSent from my {}",
        device.appVersion, platformName, device.packageId, device.deviceName);
}

std::string RateLinks::FeedbackMailUrl(const DeviceInfo& device, const std::string& platformName) const {
    if (SupportMail.empty()) {
        return {};
    }
    return fmt::format("mailto:{}?subject={}&body={}", Escape(SupportMail), kSubject,
                       Escape(FeedbackBody(device, platformName)));
}

std::string RateLinks::Escape(const std::string& text) {
    std::string out;
    for (char ch : text) {
        unsigned char c = static_cast<unsigned char>(ch);
        // Unreserved characters, and "@" so that the mail address stays readable.
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '@') {
            out += ch;
        } else {
            out += fmt::format("%{:02X}", c);
        }
    }
    return out;
}

bool RateLinks::IsAllowedUrl(const std::string& url) {
    static constexpr std::array<std::string_view, 3> kAllowed = {"mailto", "http", "https"};
    std::string scheme = SchemeOf(url);
    for (std::string_view allowed : kAllowed) {
        if (scheme == allowed) {
            return true;
        }
    }
    return false;
}

std::string PlatformName() {
#if defined(_WIN32)
    return "Windows";
#elif defined(__APPLE__)
    return "macOS";
#else
    return "Linux";
#endif
}

} // namespace Quenbrook
