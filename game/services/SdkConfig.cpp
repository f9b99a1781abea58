#include "game/services/SdkConfig.h"

#include <nlohmann/json.hpp>

namespace Quenbrook {

namespace {

std::string Text(const nlohmann::json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool Flag(const nlohmann::json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_boolean() && it->get<bool>();
}

} // namespace

std::optional<SdkConfig> SdkConfig::FromJson(const nlohmann::json& value) {
    if (!value.is_object()) {
        return std::nullopt;
    }
    SdkConfig config;
    config.KEY_IronSource = Text(value, "KEY_IronSource");
    config.KEY_Flurry = Text(value, "KEY_Flurry");
    config.Adjust_Key = Text(value, "Adjust_Key");
    config.IsDebug = Flag(value, "IsDebug");
    config.FirebaseHost = Text(value, "FirebaseHost");
    config.DefaultShareLink = Text(value, "DefaultShareLink");
    config.AppGUID_kochava = Text(value, "AppGUID_kochava");
    config.DefaultMoreGames = Text(value, "DefaultMoreGames");
    config.FirebaseDbEnabled = Flag(value, "FirebaseDbEnabled");
    config.FirebaseEventEnabled = Flag(value, "FirebaseEventEnabled");
    config.FirebaseDataEnabled = Flag(value, "FirebaseDataEnabled");
    config.FirebaseEnabled = Flag(value, "FirebaseEnabled");
    config.AppTxt = Text(value, "AppTxt");
    config.MAX_SdkKey = Text(value, "MAX_SdkKey");
    config.MAX_ReAdUnitId = Text(value, "MAX_ReAdUnitId");
    config.MAX_InterAdUnitId = Text(value, "MAX_InterAdUnitId");
    config.MAX_BannerAdUnitId = Text(value, "MAX_BannerAdUnitId");
    if (auto it = value.find("Adjust_Events"); it != value.end()) {
        if (it->is_string()) {
            config.Adjust_Events = it->get<std::string>();
        } else if (it->is_object()) {
            config.Adjust_Events = it->dump();
        }
    }
    return config;
}

} // namespace Quenbrook
