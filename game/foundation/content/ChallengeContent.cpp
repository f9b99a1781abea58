#include "game/foundation/content/ChallengeContent.h"

#include "engine/assets/AssetStore.h"
#include "engine/assets/JsonFields.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <set>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Quenbrook::ChallengeContent {

Parsed<NameConfig> ParseNameConfig(const nlohmann::json& json, const std::string& file) {
    Parsed<NameConfig> parsed;
    JsonFields reader(json, file, JsonFields::Missing::Fault);
    if (reader.IsObject()) {
        reader.StringList("BoyNameList", parsed.Value.BoyNameList);
        reader.StringList("GirlNameList", parsed.Value.GirlNameList);
    }
    parsed.Faults = reader.Faults();
    return parsed;
}

std::vector<std::string> DistinctNames(const NameConfig& names) {
    std::vector<std::string> distinct;
    std::set<std::string> seen;
    for (const auto* list : {&names.BoyNameList, &names.GirlNameList}) {
        for (const std::string& name : *list) {
            if (!name.empty() && seen.insert(name).second) {
                distinct.push_back(name);
            }
        }
    }
    return distinct;
}

std::shared_ptr<const LevelConfig> LoadQuestions(AssetStore& assets, const std::string& name) {
    std::shared_ptr<const LevelConfig> whole = LoadLevelConfig(assets, name);
    if (!whole) {
        return nullptr;
    }
    auto questions = std::make_shared<LevelConfig>();
    for (const LevelItem& item : whole->LevelList) {
        if (item.Level < kLowestTier || item.Level > kHighestTier) {
            Log::Format(
                "[Catalogue] challenge question ID {} of '{}' has tier {}, outside {} to {}; left out",
                item.ID, name, item.Level, kLowestTier, kHighestTier);
            continue;
        }
        questions->LevelList.push_back(item);
    }
    if (questions->LevelList.empty()) {
        Log::Format("[Catalogue] challenge list '{}' holds no question that can be drawn", name);
        return nullptr;
    }
    return questions;
}

std::shared_ptr<const NameConfig> LoadNames(AssetStore& assets, const std::string& name) {
    const nlohmann::json* json = assets.LoadConfig(name);
    if (!json) {
        return nullptr;
    }
    Parsed<NameConfig> parsed = ParseNameConfig(*json, "config/" + name + ".json");
    if (!parsed.Ok()) {
        Log::Format("[Catalogue] name list '{}' refused: {}", name, parsed.Faults.front());
        return nullptr;
    }
    return std::make_shared<const NameConfig>(std::move(parsed.Value));
}

} // namespace Quenbrook::ChallengeContent
