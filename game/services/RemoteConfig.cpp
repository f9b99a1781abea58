#include "game/services/RemoteConfig.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace Quenbrook {

LocalRemoteConfig::LocalRemoteConfig(const std::filesystem::path& persistentDir) {
    if (persistentDir.empty()) {
        return;
    }
    const std::filesystem::path file = persistentDir / kFileName;
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        return;
    }
    std::stringstream text;
    text << stream.rdbuf();
    const nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
    if (!json.is_object()) {
        Log::Format("[FirebaseManager] {} is not a JSON object; using the defaults", file.string());
        return;
    }
    for (const auto& [key, value] : json.items()) {
        m_values[key] = value.is_string() ? value.get<std::string>() : value.dump();
    }
}

std::optional<std::string> LocalRemoteConfig::Value(const std::string& key) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) {
        return std::nullopt;
    }
    return it->second;
}

} // namespace Quenbrook
