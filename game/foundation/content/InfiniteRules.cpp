#include "game/foundation/content/InfiniteRules.h"

#include "game/foundation/content/QuestionRules.h"

#include <map>

#include <fmt/format.h>

namespace Quenbrook::InfiniteRules {

namespace {

void CheckRecord(const std::string& label, int difficult, const InfiniteLevelItem& item,
                 std::vector<std::string>& faults) {
    if (item.Answer != "TRUE" && item.Answer != "FALSE") {
        faults.push_back(fmt::format("{}: Answer is \"{}\", not \"TRUE\" or \"FALSE\"", label, item.Answer));
    }
    if (item.Difficult != difficult) {
        faults.push_back(fmt::format("{}: Difficult is {} in the block of difficulty {}", label,
                                     item.Difficult, difficult));
    }
    const size_t length = QuestionRules::CharacterCount(item.Tips);
    if (QuestionRules::NormalisedText(item.Tips).empty()) {
        faults.push_back(label + ": empty Tips");
    } else if (length > kMaxStatementCharacters) {
        faults.push_back(
            fmt::format("{}: Tips has {} characters, more than {}", label, length, kMaxStatementCharacters));
    }
    if (std::optional<std::string> fault = QuestionRules::RefFault(item.Ref)) {
        faults.push_back(fmt::format("{}: Ref: {}", label, *fault));
    }
}

} // namespace

void CheckStatements(const std::string& file, const InfiniteLevelConfig& config,
                     std::vector<std::string>& faults) {
    int nextId = 1;
    std::map<std::string, int> texts;
    for (const InfiniteLevelDifficult& block : config.LevelDifficultList) {
        const std::string blockLabel = fmt::format("{}: difficulty {}", file, block.Difficult);
        if (block.LevelList.size() < kShippedPerDifficulty) {
            faults.push_back(fmt::format("{}: {} statements; a shipped bank holds at least {} a difficulty",
                                         blockLabel, block.LevelList.size(), kShippedPerDifficulty));
        }
        size_t trueCount = 0;
        for (const InfiniteLevelItem& item : block.LevelList) {
            const std::string label = fmt::format("{}: record ID {}", blockLabel, item.ID);
            if (item.ID != nextId) {
                faults.push_back(
                    fmt::format("{}: ids run 1, 2, 3 ... through the bank; {} expected", label, nextId));
            }
            nextId = item.ID + 1;
            CheckRecord(label, block.Difficult, item, faults);
            trueCount += item.IsTrue() ? 1 : 0;
            auto [first, fresh] = texts.emplace(QuestionRules::NormalisedText(item.Tips), item.ID);
            if (!fresh) {
                faults.push_back(fmt::format("{}: the same statement as record ID {}", label, first->second));
            }
        }
        if (!block.LevelList.empty()) {
            const size_t percent = trueCount * 100 / block.LevelList.size();
            const bool exact = trueCount * 100 % block.LevelList.size() == 0;
            if (percent < static_cast<size_t>(kLeastTruePercent) ||
                percent > static_cast<size_t>(kMostTruePercent) ||
                (percent == static_cast<size_t>(kMostTruePercent) && !exact)) {
                faults.push_back(fmt::format("{}: {} of {} statements are true; keep it between {} and {} %",
                                             blockLabel, trueCount, block.LevelList.size(), kLeastTruePercent,
                                             kMostTruePercent));
            }
        }
    }
}

} // namespace Quenbrook::InfiniteRules
