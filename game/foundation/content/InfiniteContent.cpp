#include "game/foundation/content/InfiniteContent.h"

#include "engine/assets/AssetStore.h"
#include "engine/assets/JsonFields.h"
#include "engine/core/Log.h"

#include <set>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Quenbrook::InfiniteContent {

namespace {

using Json = nlohmann::json;

std::string StatementLabel(const Json& record, const std::string& block, size_t index) {
    auto id = record.is_object() ? record.find("ID") : record.end();
    if (record.is_object() && id != record.end() && id->is_number_integer()) {
        return fmt::format("{}: record ID {}", block, id->get<long long>());
    }
    return fmt::format("{}: record #{}", block, index);
}

// Reads one statement; the fields the game shows and decides by must be there.
void ReadStatement(const Json& record, const std::string& label, InfiniteLevelItem& item,
                   std::vector<std::string>& faults) {
    JsonFields reader(record, label, JsonFields::Missing::Fault);
    if (reader.IsObject()) {
        reader.Int("ID", item.ID);
        reader.String("Tips", item.Tips);
        reader.String("Answer", item.Answer);
        if (record.contains("Difficult")) {
            reader.Int("Difficult", item.Difficult);
        }
        if (record.contains("Ref")) {
            reader.String("Ref", item.Ref);
        }
    }
    faults.insert(faults.end(), reader.Faults().begin(), reader.Faults().end());
}

void ReadBlock(const Json& block, const std::string& file, size_t index, InfiniteLevelDifficult& out,
               std::vector<std::string>& faults) {
    const std::string label = fmt::format("{}: block #{}", file, index);
    JsonFields reader(block, label, JsonFields::Missing::Fault);
    if (!reader.IsObject()) {
        faults.insert(faults.end(), reader.Faults().begin(), reader.Faults().end());
        return;
    }
    reader.Int("Difficult", out.Difficult);
    const Json* list = reader.Field("LevelList");
    if (list && !list->is_array()) {
        reader.WrongType("LevelList", "a list", *list);
    }
    faults.insert(faults.end(), reader.Faults().begin(), reader.Faults().end());
    if (!list || !list->is_array()) {
        return;
    }
    const std::string blockLabel = fmt::format("{}: difficulty {}", file, out.Difficult);
    for (size_t i = 0; i < list->size(); ++i) {
        InfiniteLevelItem item;
        const size_t before = faults.size();
        ReadStatement((*list)[i], StatementLabel((*list)[i], blockLabel, i), item, faults);
        if (faults.size() == before) {
            out.LevelList.push_back(std::move(item));
        }
    }
}

// The rules the selection of statements relies on, on blocks whose records all read.
void CheckShape(const InfiniteLevelConfig& config, const std::string& file,
                std::vector<std::string>& faults) {
    const auto& blocks = config.LevelDifficultList;
    if (blocks.size() != kDifficulties) {
        faults.push_back(fmt::format("{}: {} difficulty blocks; the game climbs through exactly {}", file,
                                     blocks.size(), kDifficulties));
    }
    std::set<int> seen;
    for (size_t b = 0; b < blocks.size(); ++b) {
        const InfiniteLevelDifficult& block = blocks[b];
        const int expected = static_cast<int>(b) + 1;
        if (block.Difficult != expected) {
            faults.push_back(
                fmt::format("{}: block #{} is difficulty {}; the blocks must be 1 to {} in order", file, b,
                            block.Difficult, kDifficulties));
        }
        const size_t fewest = FewestStatements(expected);
        if (block.LevelList.size() < fewest) {
            faults.push_back(
                fmt::format("{}: difficulty {} holds {} statements, fewer than the {} a game needs", file,
                            block.Difficult, block.LevelList.size(), fewest));
        }
        for (size_t i = 0; i < block.LevelList.size(); ++i) {
            const InfiniteLevelItem& item = block.LevelList[i];
            if (i > 0 && item.ID != block.LevelList[i - 1].ID + 1) {
                faults.push_back(
                    fmt::format("{}: difficulty {}: record ID {}: ids must rise by one inside a block", file,
                                block.Difficult, item.ID));
            }
            if (!seen.insert(item.ID).second) {
                faults.push_back(fmt::format("{}: difficulty {}: record ID {}: the id is used twice", file,
                                             block.Difficult, item.ID));
            }
        }
    }
}

} // namespace

size_t FewestStatements(int difficult) {
    if (difficult <= 1) {
        return kFewestOfFirst;
    }
    return difficult >= kDifficulties ? kFewestOfLast : kFewestOfMiddle;
}

Parsed<InfiniteLevelConfig> ParseInfiniteLevelConfig(const nlohmann::json& json, const std::string& file) {
    Parsed<InfiniteLevelConfig> parsed;
    if (!json.is_object() || !json.contains("LevelDifficultList") || !json["LevelDifficultList"].is_array()) {
        parsed.Faults.push_back(fmt::format("{}: \"LevelDifficultList\" is missing or not a list", file));
        return parsed;
    }
    const Json& blocks = json["LevelDifficultList"];
    for (size_t b = 0; b < blocks.size(); ++b) {
        InfiniteLevelDifficult block;
        ReadBlock(blocks[b], file, b, block, parsed.Faults);
        parsed.Value.LevelDifficultList.push_back(std::move(block));
    }
    if (parsed.Ok()) {
        CheckShape(parsed.Value, file, parsed.Faults);
    }
    return parsed;
}

std::shared_ptr<const InfiniteLevelConfig> LoadInfiniteLevelConfig(AssetStore& assets,
                                                                   const std::string& name) {
    if (name.empty()) {
        Log::Write("[InfiniteManager] the language bundle names no statement bank; the endless mode is off");
        return nullptr;
    }
    const std::string file = "config/" + name + ".json";
    const nlohmann::json* json = assets.LoadConfig(name);
    if (!json) {
        Log::Format("[InfiniteManager] {} is missing or not JSON; the endless mode is off", file);
        return nullptr;
    }
    Parsed<InfiniteLevelConfig> parsed = ParseInfiniteLevelConfig(*json, file);
    if (!parsed.Ok()) {
        // One line: the first rule broken says what to mend; the validator lists them all.
        Log::Format("[InfiniteManager] {} refused ({} faults), the endless mode is off: {}", file,
                    parsed.Faults.size(), parsed.Faults.front());
        return nullptr;
    }
    return std::make_shared<const InfiniteLevelConfig>(std::move(parsed.Value));
}

} // namespace Quenbrook::InfiniteContent
