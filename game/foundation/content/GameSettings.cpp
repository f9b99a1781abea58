#include "game/foundation/content/GameSettings.h"

#include <nlohmann/json.hpp>

#include "engine/assets/AssetStore.h"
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

// Each reader leaves the default in place and names the field when the value has the wrong shape.
struct Reader {
    const Json& json;
    std::vector<std::string> faults;

    template <typename T> void Read(const char* key, T& out) {
        auto it = json.find(key);
        if (it == json.end()) {
            return;
        }
        try {
            out = it->get<T>();
        } catch (const Json::exception&) {
            faults.push_back(key);
        }
    }
    void ReadColors(const char* key, std::vector<Color>& out) {
        auto it = json.find(key);
        if (it == json.end()) {
            return;
        }
        std::vector<Color> colors;
        if (it->is_array()) {
            for (auto& v : *it) {
                if (auto c = ParseColor(v)) {
                    colors.push_back(*c);
                } else {
                    faults.push_back(key);
                    return;
                }
            }
        }
        if (colors.empty()) {
            faults.push_back(key);
            return;
        }
        out = std::move(colors);
    }
};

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
    Reader r{*json, {}};
    r.Read("Deadline", settings.Deadline);
    r.Read("PropHintCost", settings.PropHintCost);
    r.Read("PropTimeCost", settings.PropTimeCost);
    r.Read("PropDeleteCost", settings.PropDeleteCost);
    r.Read("IsTarn", settings.IsTarn);
    r.Read("ResIsNative", settings.ResIsNative);
    r.Read("ResNativeVer", settings.ResNativeVer);
    r.Read("GameUrl", settings.GameUrl);
    r.Read("ShareBgArray", settings.ShareBgArray);
    r.Read("AvatorSpriteArray", settings.AvatorSpriteArray);
    r.Read("AchievementSpriteArray", settings.AchievementSpriteArray);
    r.Read("AchievementGraySpriteArray", settings.AchievementGraySpriteArray);
    r.Read("ItemSpriteArray", settings.ItemSpriteArray);
    r.Read("NativeImages", settings.NativeImages);
    r.ReadColors("ThemeFontTextColor", settings.ThemeFontTextColor);
    r.ReadColors("ThemeFontOutLineColor", settings.ThemeFontOutLineColor);
    for (auto& key : r.faults) {
        Log::Format("[GameSettings] field '{}' has the wrong shape; keeping its built-in value", key);
    }
    return settings;
}

} // namespace Quenbrook
