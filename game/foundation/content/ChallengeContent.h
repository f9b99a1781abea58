#pragma once

#include "game/foundation/content/ContentParse.h"
#include "game/foundation/content/LevelItem.h"

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Quenbrook {

class AssetStore;

// The given names the generated rivals of the challenge rankings are drawn from.
struct NameConfig {
    std::vector<std::string> BoyNameList;
    std::vector<std::string> GirlNameList;
};

namespace ChallengeContent {

// Thirty rivals, each with a name of their own.
inline constexpr int kFewestNames = 30;
// Challenge questions are drawn by tier, from the easiest (1) to the hardest (4).
inline constexpr int kLowestTier = 1;
inline constexpr int kHighestTier = 4;

Parsed<NameConfig> ParseNameConfig(const nlohmann::json& json, const std::string& file);
// The boy names, then the girl names, each name once, in that order.
std::vector<std::string> DistinctNames(const NameConfig& names);

// The challenge questions of asset `name`: the records whose tier is 1 to 4 (the others cannot be
// drawn, and each is logged). Null, with a log line, when the asset is missing, broken or empty.
std::shared_ptr<const LevelConfig> LoadQuestions(AssetStore& assets, const std::string& name);
// Null, with a log line, when the asset is missing or broken.
std::shared_ptr<const NameConfig> LoadNames(AssetStore& assets, const std::string& name);

} // namespace ChallengeContent
} // namespace Quenbrook
