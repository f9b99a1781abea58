/*
 * Reads a whole file, parses it as JSON and turns each top-level value into a string, throwing
 * before anything is returned if a step fails.
 */
#include "server/RemoteConfigFile.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace Quenbrook::Backend {

nlohmann::json LoadRemoteConfig(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read the remote configuration " + file.string());
    }
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, bad JSON gives a discarded value, which is no object either, so
    // one check catches both.
    const nlohmann::json parsed = nlohmann::json::parse(text.str(), nullptr, false);
    if (!parsed.is_object()) {
        throw std::runtime_error("the remote configuration " + file.string() + " is not a JSON object");
    }
    nlohmann::json values = nlohmann::json::object();
    for (const auto& [key, value] : parsed.items()) {
        // A string is taken as it is, since dump() would add quotes; 5 becomes "5".
        values[key] = value.is_string() ? value.get<std::string>() : value.dump();
    }
    return values;
}

} // namespace Quenbrook::Backend
