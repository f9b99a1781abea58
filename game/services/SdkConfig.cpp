/*
 * Builds an SdkConfig from already parsed JSON, field by field, and logs the fields it had to
 * leave at their defaults.
 */
#include "game/services/SdkConfig.h"

#include <nlohmann/json.hpp>

#include "engine/assets/JsonFields.h"
#include "engine/core/Log.h"

namespace Quenbrook {

// Only a value that is not an object fails as a whole; a bad field costs just that field. A
// discarded parse result is not an object either, so ReadConfig can pass one in unchecked.
std::optional<SdkConfig> SdkConfig::FromJson(const nlohmann::json& value, const std::string& file) {
    if (!value.is_object()) {
        return std::nullopt;
    }
    SdkConfig config;
    JsonFields fields(value, file);
    fields.String("KEY_IronSource", config.KEY_IronSource);
    fields.String("KEY_Flurry", config.KEY_Flurry);
    fields.String("Adjust_Key", config.Adjust_Key);
    fields.Bool("IsDebug", config.IsDebug);
    fields.String("FirebaseHost", config.FirebaseHost);
    fields.String("DefaultShareLink", config.DefaultShareLink);
    fields.String("AppGUID_kochava", config.AppGUID_kochava);
    fields.String("DefaultMoreGames", config.DefaultMoreGames);
    fields.Bool("FirebaseDbEnabled", config.FirebaseDbEnabled);
    fields.Bool("FirebaseEventEnabled", config.FirebaseEventEnabled);
    fields.Bool("FirebaseDataEnabled", config.FirebaseDataEnabled);
    fields.Bool("FirebaseEnabled", config.FirebaseEnabled);
    fields.String("AppTxt", config.AppTxt);
    fields.String("MAX_SdkKey", config.MAX_SdkKey);
    fields.String("MAX_ReAdUnitId", config.MAX_ReAdUnitId);
    fields.String("MAX_InterAdUnitId", config.MAX_InterAdUnitId);
    fields.String("MAX_BannerAdUnitId", config.MAX_BannerAdUnitId);
    fields.String("ResTable", config.ResTable);
    fields.String("BackendUrl", config.BackendUrl);
    // Two spellings end as the same kind of text: the string "{\"buy\":\"t1\"}" is taken as it is,
    // and the object {"buy":"t1"} is dumped to that same text, so later readers handle one form.
    // Any other type leaves the member empty.
    if (const nlohmann::json* events = fields.Field("Adjust_Events")) {
        if (events->is_string()) {
            config.Adjust_Events = events->get<std::string>();
        } else if (events->is_object()) {
            config.Adjust_Events = events->dump();
        } else {
            fields.WrongType("Adjust_Events", "a string or an object", *events);
        }
    }
    // The faults name fields and types only: the values are service keys.
    for (const std::string& fault : fields.Faults()) {
        Log::Format("[SdkManager] {}; keeping its default", fault);
    }
    return config;
}

} // namespace Quenbrook
