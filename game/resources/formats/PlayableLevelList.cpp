#include "game/resources/formats/PlayableLevelList.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "game/foundation/content/ContentParse.h"
#include "game/resources/formats/ResourcePath.h"

namespace Quenbrook {

namespace {
constexpr size_t kQuestionsPerLevel = 3;
constexpr size_t kLevelsPerChapter = 4;

std::string ShapeFault(const LevelConfig& config) {
    const auto& items = config.LevelList;
    if (items.empty()) {
        return "the level list is empty";
    }
    if (items.size() % (kQuestionsPerLevel * kLevelsPerChapter) != 0) {
        return fmt::format("{} questions do not make whole chapters of {}", items.size(),
                           kQuestionsPerLevel * kLevelsPerChapter);
    }
    for (size_t i = 0; i < items.size(); ++i) {
        const LevelItem& item = items[i];
        const int position = static_cast<int>(i);
        const int chapter = static_cast<int>(i / (kQuestionsPerLevel * kLevelsPerChapter)) + 1;
        const int level = static_cast<int>(i / kQuestionsPerLevel % kLevelsPerChapter) + 1;
        const int order = static_cast<int>(i % kQuestionsPerLevel) + 1;
        if (item.ID != position) {
            return fmt::format("record #{}: ID {} is not {} (IDs are unique, in play order)", i, item.ID,
                               position);
        }
        if (item.Chapter != chapter || item.Level != level || item.Order != order) {
            return fmt::format("record #{}: chapter {} level {} order {} where {} {} {} belongs", i,
                               item.Chapter, item.Level, item.Order, chapter, level, order);
        }
        if (!item.ImageTips.empty() && !IsSafeNamePart(item.ImageTips)) {
            return fmt::format("record #{}: picture name is not one safe file name", i);
        }
    }
    return {};
}
} // namespace

std::shared_ptr<const LevelConfig> ReadPlayableLevelList(std::span<const uint8_t> json,
                                                         const std::string& file, std::string& error) {
    // Play never reads the reference: a pack may leave it out.
    Parsed<LevelConfig> parsed = ParseLevelConfigText(json, file, [](nlohmann::json& record) {
        if (record.is_object() && !record.contains("Ref")) {
            record["Ref"] = "";
        }
    });
    if (!parsed.Ok()) {
        error = parsed.Faults.front();
        return nullptr;
    }
    if (std::string fault = ShapeFault(parsed.Value); !fault.empty()) {
        error = file + ": " + fault;
        return nullptr;
    }
    return std::make_shared<const LevelConfig>(std::move(parsed.Value));
}

} // namespace Quenbrook
