#include "game/services/RemoteConfig.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/DurableFile.h"
#include "engine/core/Log.h"

namespace Quenbrook {

LocalRemoteConfig::LocalRemoteConfig(const std::filesystem::path& persistentDir) {
    if (persistentDir.empty()) {
        return;
    }
    m_file = persistentDir / kFileName;
    const std::filesystem::path& file = m_file;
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

namespace Quenbrook {

void LocalRemoteConfig::Replace(std::map<std::string, std::string> values) {
    m_values = std::move(values);
    if (m_file.empty()) {
        return;
    }
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [key, value] : m_values) {
        json[key] = value;
    }
    std::string why;
    if (!WriteFileDurably(m_file, json.dump(), &why)) {
        Log::Format("[FirebaseManager] {} could not be written ({}); the fetched values serve this run only",
                    m_file.string(), why);
    }
}

} // namespace Quenbrook
