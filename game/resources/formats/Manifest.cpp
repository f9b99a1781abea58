#include "game/resources/formats/Manifest.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "game/resources/formats/ResourcePath.h"

namespace Quenbrook {

std::optional<Manifest> ParseManifest(const std::string& text, std::string& error) {
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    Manifest manifest;
    if (auto it = json.find("ResVer"); it != json.end()) {
        if (!it->is_string()) {
            error = "\"ResVer\" is not a text";
            return std::nullopt;
        }
        manifest.ResVer = it->get<std::string>();
    }
    if (auto it = json.find("ResSize"); it != json.end() && it->is_number_integer()) {
        manifest.ResSize = it->get<long long>();
    }
    if (auto it = json.find("ResList"); it != json.end()) {
        if (!it->is_array()) {
            error = "\"ResList\" is not a list";
            return std::nullopt;
        }
        std::vector<std::string> list;
        for (size_t i = 0; i < it->size(); ++i) {
            const nlohmann::json& entry = (*it)[i];
            if (!entry.is_string()) {
                error = fmt::format("\"ResList\" entry {} is not a text", i);
                return std::nullopt;
            }
            std::string path = entry.get<std::string>();
            if (!IsSafeResourcePath(path)) {
                // The path is quoted as JSON so that control characters cannot break the log line.
                error = fmt::format("\"ResList\" entry {} is not a safe relative path: {}", i, entry.dump());
                return std::nullopt;
            }
            list.push_back(std::move(path));
        }
        manifest.ResList = std::move(list);
    }
    return manifest;
}

} // namespace Quenbrook
