// The content checks of the challenge mode: its question list and the names of its rivals.
#include "game/foundation/content/ChallengeContent.h"
#include "game/foundation/content/ContentParse.h"
#include "game/foundation/content/ContentValidator.h"
#include "game/foundation/content/QuestionRules.h"

#include <algorithm>
#include <set>

#include <fmt/format.h>

namespace Quenbrook {

namespace {

// The fewest questions of each tier: at the fastest pace a round of 180 s draws about 17, 56, 56
// and 36 of them, and no pool may run dry within a round.
constexpr std::array<int, 4> kFewestByTier = {20, 60, 60, 40};
// A rival's name never reads as the player's default nickname.
constexpr const char* kPlayerDefaultNick = "You";

std::string ConfigFile(const std::string& name) {
    return "config/" + name + ".json";
}

bool HasSpace(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t' || c == '\n'; });
}

} // namespace

void ContentValidator::CheckChallengeContent() {
    // Counted like the level list: the Spanish bundle's, else the first bundle's.
    const Country* counted = m_countries.empty() ? nullptr : &m_countries.front();
    for (const Country& country : m_countries) {
        if (country.CountryType == CountryType::Spain) {
            counted = &country;
            break;
        }
    }
    std::set<std::string> checked;
    for (const Country& country : m_countries) {
        const std::string label = fmt::format("{}: record ID {}", ConfigFile("Countries"), country.ID);
        if (country.ChallengeEnbled && country.ChallengeConfigData.empty()) {
            Fault(label + ": ChallengeEnbled with no ChallengeConfigData (the mode needs its questions)");
        }
        if (country.ChallengeEnbled && country.NamesData.empty()) {
            Fault(label + ": ChallengeEnbled with no NamesData (the mode needs names for its rivals)");
        }
        ChallengeCounts counts;
        if (!country.ChallengeConfigData.empty() && m_configs.contains(country.ChallengeConfigData)) {
            // Bundles that share both lists report their faults once.
            const bool report =
                checked.insert(country.ChallengeConfigData + "|" + country.LevelWordData).second;
            ChallengeCounts list =
                CheckChallengeList(country.ChallengeConfigData, country.LevelWordData, report);
            counts.questions = list.questions;
            counts.tiers = list.tiers;
        }
        if (!country.NamesData.empty() && m_configs.contains(country.NamesData)) {
            counts.names =
                CheckNameList(country.NamesData, checked.insert("names|" + country.NamesData).second);
        }
        if (&country == counted) {
            m_report.challenge = counts;
        }
    }
}

ChallengeCounts ContentValidator::CheckChallengeList(const std::string& name, const std::string& levelList,
                                                     bool report) {
    const std::string file = ConfigFile(name);
    Parsed<LevelConfig> parsed = ParseLevelConfig(m_configs.at(name), file);
    const std::vector<LevelItem>& items = parsed.Value.LevelList;
    ChallengeCounts counts;
    counts.questions = static_cast<int>(items.size());
    std::vector<std::string> faults = parsed.Faults;
    std::set<int> ids;
    for (const LevelItem& item : items) {
        const std::string label = fmt::format("{}: record ID {}", file, item.ID);
        if (!ids.insert(item.ID).second) {
            faults.push_back(label + ": duplicate ID");
        }
        if (item.Level < ChallengeContent::kLowestTier || item.Level > ChallengeContent::kHighestTier) {
            faults.push_back(fmt::format("{}: Level {} is outside {}..{}", label, item.Level,
                                         ChallengeContent::kLowestTier, ChallengeContent::kHighestTier));
        } else {
            ++counts.tiers[static_cast<size_t>(item.Level - 1)];
        }
        if (item.Tips.empty()) {
            faults.push_back(label + ": empty Tips");
        }
        if (item.Ref.empty()) {
            faults.push_back(label + ": empty Ref");
        }
        for (size_t i = 0; i < item.Answer.size(); ++i) {
            const auto begin = item.Answer.begin();
            if (item.Answer[i].empty()) {
                faults.push_back(fmt::format("{}: empty Answer entry {}", label, i));
            } else if (std::find(begin, begin + static_cast<long>(i), item.Answer[i]) !=
                       begin + static_cast<long>(i)) {
                faults.push_back(fmt::format("{}: duplicate answer '{}'", label, item.Answer[i]));
            }
        }
        if (!item.ImageTips.empty() &&
            !PictureExists(m_contentDir / "pictures" / "LevelImages", item.ImageTips)) {
            faults.push_back(fmt::format("{}: ImageTips picture '{}' not found in pictures/LevelImages",
                                         label, item.ImageTips));
        }
    }
    if (parsed.Ok() && items.empty()) {
        faults.push_back(file + ": the challenge list is empty");
    }
    for (size_t tier = 0; tier < kFewestByTier.size(); ++tier) {
        if (counts.tiers[tier] < kFewestByTier[tier]) {
            faults.push_back(fmt::format("{}: {} questions of Level {}; a round needs at least {}", file,
                                         counts.tiers[tier], tier + 1, kFewestByTier[tier]));
        }
    }
    QuestionRules::CheckQuestions(file, items, faults, false);
    // A question of the level list would come round twice for the same player.
    if (auto levels = m_configs.find(levelList); levels != m_configs.end()) {
        std::set<std::string> levelQuestions;
        for (const LevelItem& item :
             ParseLevelConfig(levels->second, ConfigFile(levelList)).Value.LevelList) {
            levelQuestions.insert(QuestionRules::NormalisedText(item.Tips));
        }
        for (const LevelItem& item : items) {
            if (levelQuestions.contains(QuestionRules::NormalisedText(item.Tips))) {
                faults.push_back(fmt::format("{}: record ID {}: the same question as one of {}", file,
                                             item.ID, ConfigFile(levelList)));
            }
        }
    }
    if (report) {
        m_report.faults.insert(m_report.faults.end(), faults.begin(), faults.end());
    }
    return counts;
}

int ContentValidator::CheckNameList(const std::string& name, bool report) {
    const std::string file = ConfigFile(name);
    Parsed<NameConfig> parsed = ChallengeContent::ParseNameConfig(m_configs.at(name), file);
    std::vector<std::string> faults = parsed.Faults;
    const auto addFault = [&](const std::string& line) { faults.push_back(line); };
    std::set<std::string> seen;
    for (const auto& [list, entries] : {std::pair{"BoyNameList", &parsed.Value.BoyNameList},
                                        std::pair{"GirlNameList", &parsed.Value.GirlNameList}}) {
        for (size_t i = 0; i < entries->size(); ++i) {
            const std::string& entry = (*entries)[i];
            const std::string label = fmt::format("{}: {} entry {}", file, list, i);
            if (entry.empty()) {
                addFault(label + ": empty name");
            } else if (HasSpace(entry)) {
                addFault(fmt::format("{}: '{}' is more than one word", label, entry));
            } else if (entry == kPlayerDefaultNick) {
                addFault(fmt::format("{}: '{}' is the player's own default nickname", label, entry));
            } else if (!seen.insert(entry).second) {
                addFault(fmt::format("{}: '{}' stands twice", label, entry));
            }
        }
    }
    const int distinct = static_cast<int>(ChallengeContent::DistinctNames(parsed.Value).size());
    if (parsed.Ok() && distinct < ChallengeContent::kFewestNames) {
        addFault(fmt::format("{}: {} distinct names; thirty rivals need at least {}", file, distinct,
                             ChallengeContent::kFewestNames));
    }
    if (report) {
        m_report.faults.insert(m_report.faults.end(), faults.begin(), faults.end());
    }
    return distinct;
}

} // namespace Quenbrook
