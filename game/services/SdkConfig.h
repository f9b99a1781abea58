#pragma once

#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace Quenbrook {

// The shipped service configuration "sdk_config". A missing field reads as false or empty; a field
// of another type too, with one log line that names the field. Every text here may be a service
// key: none of it is ever logged.
struct SdkConfig {
    // The key of the ad network used before the mediation service; read, never used.
    std::string KEY_IronSource;
    // The key-based event analytics service's key.
    std::string KEY_Flurry;
    // The attribution service's app token.
    std::string Adjust_Key;
    bool IsDebug = false;
    // The mobile backend ("Firebase") and what of it is on.
    std::string FirebaseHost;
    std::string DefaultShareLink;
    // A second attribution service's app id; read, never used.
    std::string AppGUID_kochava;
    std::string DefaultMoreGames;
    bool FirebaseDbEnabled = false;
    bool FirebaseEventEnabled = false;
    bool FirebaseDataEnabled = false;
    bool FirebaseEnabled = false;
    std::string AppTxt;
    // The ad mediation service ("MAX"): its key and the rewarded ("Re"), interstitial and banner units.
    std::string MAX_SdkKey;
    std::string MAX_ReAdUnitId;
    std::string MAX_InterAdUnitId;
    std::string MAX_BannerAdUnitId;
    // JSON object text from event names to attribution tokens; an object in the file is kept as
    // its text too.
    std::string Adjust_Events;
    // The table of the scrambled content files: 512 hex digits.
    std::string ResTable;
    // The game backend's base address (http:// or https://); empty is offline.
    std::string BackendUrl;

    // Nothing when the value is not a JSON object. `file` names the file in the log lines.
    static std::optional<SdkConfig> FromJson(const nlohmann::json& value,
                                             const std::string& file = "config/sdk_config.json");
};

} // namespace Quenbrook
