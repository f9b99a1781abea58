#include "game/foundation/content/GameSettings.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetStore.h"
#include "engine/assets/JsonFields.h"
#include "engine/core/Log.h"

namespace Quenbrook {

namespace {

using Json = nlohmann::json;

std::optional<Color> ParseColor(const Json& value) {
    if (!value.is_string()) {
        return std::nullopt;
    }
    std::string text = value.get<std::string>();
    if (text.size() != 7 || text[0] != '#') {
        return std::nullopt;
    }
    char* end = nullptr;
    unsigned long rgb = std::strtoul(text.c_str() + 1, &end, 16);
    if (*end != '\0') {
        return std::nullopt;
    }
    return Color::Rgb(static_cast<uint32_t>(rgb));
}

constexpr const char* kFile = "config/GameSettings.json";

// A non-empty list of "#RRGGBB" colours; anything else is refused whole.
void ReadColors(JsonFields& fields, const char* key, std::vector<Color>& out) {
    const Json* value = fields.Field(key);
    if (!value) {
        return;
    }
    if (!value->is_array()) {
        fields.WrongType(key, "a list of colours", *value);
        return;
    }
    std::vector<Color> colors;
    for (const Json& entry : *value) {
        std::optional<Color> color = ParseColor(entry);
        if (!color) {
            fields.Fault(fmt::format("field \"{}\" holds an entry that is not a \"#RRGGBB\" colour", key));
            return;
        }
        colors.push_back(*color);
    }
    if (colors.empty()) {
        fields.Fault(fmt::format("field \"{}\" is an empty list", key));
        return;
    }
    out = std::move(colors);
}

// A price read only when it is one the scenes can charge.
void ReadCost(JsonFields& fields, const char* key, int& out) {
    int cost = out;
    if (!fields.Int(key, cost)) {
        return;
    }
    if (cost < 0 || cost > GameSettings::kHighestPropCost) {
        fields.Fault(
            fmt::format("field \"{}\" is {}, outside 0 to {}", key, cost, GameSettings::kHighestPropCost));
        return;
    }
    out = cost;
}

} // namespace

GameSettings GameSettings::Load(AssetStore& assets) {
    GameSettings settings;
    const Json* json = assets.LoadConfig("GameSettings");
    if (!json) {
        return settings; // the asset store has said what is missing
    }
    if (!json->is_object()) {
        Log::Write("[GameSettings] GameSettings is not an object; using the built-in values");
        return settings;
    }
    std::vector<std::string> faults;
    settings = Parse(*json, faults);
    for (const std::string& fault : faults) {
        Log::Format("[GameSettings] {}; keeping its built-in value", fault);
    }
    return settings;
}

GameSettings GameSettings::Parse(const nlohmann::json& json, std::vector<std::string>& faults) {
    GameSettings settings;
    JsonFields r(json, kFile);
    if (!r.IsObject()) {
        faults.insert(faults.end(), r.Faults().begin(), r.Faults().end());
        return settings;
    }
    float deadline = settings.Deadline;
    if (r.Float("Deadline", deadline)) {
        // Written so that a NaN fails too.
        if (!(deadline > 0.0f && deadline <= kLongestDeadline)) {
            r.Fault(
                fmt::format("field \"Deadline\" is {}, outside (0, {}] seconds", deadline, kLongestDeadline));
        } else {
            settings.Deadline = deadline;
        }
    }
    ReadCost(r, "PropHintCost", settings.PropHintCost);
    ReadCost(r, "PropTimeCost", settings.PropTimeCost);
    ReadCost(r, "PropDeleteCost", settings.PropDeleteCost);
    r.Bool("IsTarn", settings.IsTarn);
    r.Bool("ResIsNative", settings.ResIsNative);
    r.String("ResNativeVer", settings.ResNativeVer);
    r.String("ResBaseUrl", settings.ResBaseUrl);
    r.Float("NetTimeout", settings.NetTimeout);
    r.String("GameUrl", settings.GameUrl);
    r.StringList("ShareBgArray", settings.ShareBgArray);
    r.StringList("AvatorSpriteArray", settings.AvatorSpriteArray);
    r.StringList("AchievementSpriteArray", settings.AchievementSpriteArray);
    r.StringList("AchievementGraySpriteArray", settings.AchievementGraySpriteArray);
    r.StringList("ItemSpriteArray", settings.ItemSpriteArray);
    r.StringList("NativeImages", settings.NativeImages);
    ReadColors(r, "ThemeFontTextColor", settings.ThemeFontTextColor);
    ReadColors(r, "ThemeFontOutLineColor", settings.ThemeFontOutLineColor);
    faults.insert(faults.end(), r.Faults().begin(), r.Faults().end());
    return settings;
}

} // namespace Quenbrook
