#include "game/resources/Spreader.h"

#include <set>

#include <nlohmann/json.hpp>

namespace Quenbrook {

bool IsWebAddress(const std::string& address) {
    for (const char* scheme : {"http://", "https://"}) {
        if (address.starts_with(scheme) && address.size() > std::char_traits<char>::length(scheme)) {
            return true;
        }
    }
    return false;
}

std::optional<SpreaderCfg> ParseSpreaderCfg(const std::string& text, std::string& why) {
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) {
        why = "not a JSON object";
        return std::nullopt;
    }
    SpreaderCfg config;
    if (auto it = json.find("version"); it != json.end()) {
        if (!it->is_number_integer()) {
            why = "\"version\" is not a whole number";
            return std::nullopt;
        }
        config.version = it->get<int>();
    }
    auto list = json.find("spreaders");
    if (list == json.end() || !list->is_array()) {
        why = "\"spreaders\" is missing or not a list";
        return std::nullopt;
    }
    std::set<int> ids;
    for (const nlohmann::json& item : *list) {
        if (!item.is_object()) {
            continue;
        }
        auto id = item.find("ID");
        auto png = item.find("pngAddress");
        auto home = item.find("homepage");
        if (id == item.end() || !id->is_number_integer() || png == item.end() || !png->is_string() ||
            home == item.end() || !home->is_string()) {
            continue;
        }
        Spreader spreader{id->get<int>(), png->get<std::string>(), home->get<std::string>()};
        if (spreader.ID < 0 || !ids.insert(spreader.ID).second || !IsWebAddress(spreader.pngAddress) ||
            !IsWebAddress(spreader.homepage)) {
            continue;
        }
        config.spreaders.push_back(std::move(spreader));
    }
    return config;
}

} // namespace Quenbrook
