#include "game/services/ShareLinks.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace Quenbrook::ShareLinks {

namespace {

constexpr size_t kMaxPagePath = 256;

bool IsUnreservedOrSlash(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~' || c == '/';
}

bool HasDotDotSegment(const std::string& path) {
    size_t start = 0;
    while (start <= path.size()) {
        const size_t end = std::min(path.find('/', start), path.size());
        if (path.compare(start, end - start, "..") == 0 && end - start == 2) {
            return true;
        }
        start = end + 1;
    }
    return false;
}

std::string Checked(const nlohmann::json& value, const std::string& pageType) {
    if (!value.is_string()) {
        return "";
    }
    std::string path = value.get<std::string>();
    if (!IsPlainPagePath(path)) {
        Log::Format("[SdkManager GetShareLink] the page of '{}' is not a plain relative path; not used",
                    pageType);
        return "";
    }
    return path;
}

} // namespace

std::optional<nlohmann::json> ParseConfig(const std::string& text) {
    if (text.empty()) {
        return std::nullopt;
    }
    nlohmann::json config = nlohmann::json::parse(text, nullptr, false);
    if (!config.is_object()) {
        Log::Write("[SdkManager GetShareLink] WEB_CFG_SHARE is not a JSON object; it counts as empty");
        return std::nullopt;
    }
    if (config.empty()) {
        return std::nullopt;
    }
    return config;
}

bool IsPlainPagePath(const std::string& path) {
    if (path.empty() || path.size() > kMaxPagePath || path.front() == '/') {
        return false;
    }
    for (char c : path) {
        if (!IsUnreservedOrSlash(c)) {
            return false;
        }
    }
    return !HasDotDotSegment(path);
}

std::string PagePath(const nlohmann::json& config, const std::string& pageType, Random& random) {
    auto it = config.find(pageType);
    if (it == config.end()) {
        return "";
    }
    if (it->is_array()) {
        if (it->empty()) {
            return "";
        }
        const int index = random.Range(0, static_cast<int>(it->size()));
        return Checked((*it)[static_cast<size_t>(index)], pageType);
    }
    return Checked(*it, pageType);
}

std::string Build(const Settings& settings, const std::optional<nlohmann::json>& config,
                  const std::string& pageType, Random& random) {
    if (settings.host.empty()) {
        return "";
    }
    std::string page = config ? PagePath(*config, pageType, random) : std::string();
    if (page.empty()) {
        page = !settings.appTxt.empty() ? settings.appTxt + "/" + pageType + ".html" : settings.defaultLink;
    }
    return settings.host + "/" + page;
}

} // namespace Quenbrook::ShareLinks
