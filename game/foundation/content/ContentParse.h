#pragma once

#include "game/foundation/content/Country.h"
#include "game/foundation/content/LevelItem.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Quenbrook {

class AssetStore;

// What came out of reading a configuration asset: the records that had the right
// shape, and one line for each record (or file) that was refused, naming the file,
// the record and the problem. Nothing here throws.
template <typename T> struct Parsed {
    T Value{};
    std::vector<std::string> Faults;

    bool Ok() const { return Faults.empty(); }
};

// `file` only labels the messages ("config/LevelConfig_ES.json").
Parsed<LevelConfig> ParseLevelConfig(const nlohmann::json& json, const std::string& file);
// The same from the file's text, reading one record at a time (no whole document in memory);
// `eachRecord` may amend a record before it is read.
Parsed<LevelConfig> ParseLevelConfigText(std::span<const uint8_t> text, const std::string& file,
                                         const std::function<void(nlohmann::json&)>& eachRecord = {});
Parsed<std::vector<Country>> ParseCountries(const nlohmann::json& json, const std::string& file);

// The level list asset NAME from the store, or null (with one log line per fault)
// when it is missing, empty, or any record of it is refused: a list with holes would
// break the chapter and level flow, so it is taken whole or not at all.
std::shared_ptr<const LevelConfig> LoadLevelConfig(AssetStore& assets, const std::string& name);

} // namespace Quenbrook
