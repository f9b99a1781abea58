#pragma once

#include "game/foundation/content/ContentParse.h"
#include "game/foundation/content/InfiniteLevel.h"

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace Quenbrook {

class AssetStore;

namespace InfiniteContent {

// The climb gives this many statements of each difficulty before it moves on (the last block
// gives one more, which starts the wandering), so a smaller block would run dry during it.
inline constexpr int kDifficulties = 5;
inline constexpr size_t kFewestOfFirst = 5;
inline constexpr size_t kFewestOfMiddle = 6;
inline constexpr size_t kFewestOfLast = 7;

size_t FewestStatements(int difficult);

// Reads the statement bank and checks the shape the endless game relies on: five blocks for
// difficulties 1 to 5 in this order, each with at least its fewest statements, ids ascending
// without gaps inside a block and unique across the bank. `file` labels the faults.
Parsed<InfiniteLevelConfig> ParseInfiniteLevelConfig(const nlohmann::json& json, const std::string& file);

// The bank NAME from the store, or null with one log line naming the asset and the rule it
// breaks (and one per further fault) when it is missing, is no JSON or has the wrong shape.
std::shared_ptr<const InfiniteLevelConfig> LoadInfiniteLevelConfig(AssetStore& assets,
                                                                   const std::string& name);

} // namespace InfiniteContent
} // namespace Quenbrook
