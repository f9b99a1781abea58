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
    JsonFields r(*json, kFile);
    r.Float("Deadline", settings.Deadline);
    r.Int("PropHintCost", settings.PropHintCost);
    r.Int("PropTimeCost", settings.PropTimeCost);
    r.Int("PropDeleteCost", settings.PropDeleteCost);
    r.Bool("IsTarn", settings.IsTarn);
    r.Bool("ResIsNative", settings.ResIsNative);
    r.String("ResNativeVer", settings.ResNativeVer);
    r.String("GameUrl", settings.GameUrl);
    r.StringList("ShareBgArray", settings.ShareBgArray);
    r.StringList("AvatorSpriteArray", settings.AvatorSpriteArray);
    r.StringList("AchievementSpriteArray", settings.AchievementSpriteArray);
    r.StringList("AchievementGraySpriteArray", settings.AchievementGraySpriteArray);
    r.StringList("ItemSpriteArray", settings.ItemSpriteArray);
    r.StringList("NativeImages", settings.NativeImages);
    ReadColors(r, "ThemeFontTextColor", settings.ThemeFontTextColor);
    ReadColors(r, "ThemeFontOutLineColor", settings.ThemeFontOutLineColor);
    for (const std::string& fault : r.Faults()) {
        Log::Format("[GameSettings] {}; keeping its built-in value", fault);
    }
    return settings;
}

} // namespace Quenbrook
