#include "game/foundation/content/ContentValidator.h"

#include "engine/assets/AssetName.h"
#include "game/foundation/content/ContentParse.h"
#include "game/foundation/content/GameSettings.h"
#include "game/foundation/content/QuestionRules.h"
#include "game/foundation/content/TaskConfigs.h"
#include "game/foundation/text/LanguageManager.h"
#include "game/foundation/text/LanguageTextConfig.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include <fmt/format.h>

namespace Quenbrook {

namespace fs = std::filesystem;

namespace {

constexpr int kQuestionsPerLevel = 3;
constexpr int kLevelsPerChapter = 4;

std::string ConfigFile(const std::string& name) {
    return "config/" + name + ".json";
}

std::string RecordLabel(const std::string& file, const LevelItem& item) {
    return fmt::format("{}: record ID {}", file, item.ID);
}

// "chapter_07", "chapter_60", "chapter_100".
std::string ChapterPictureName(int chapter) {
    return fmt::format("chapter_{:02}", chapter);
}

// "parse error at line 3, column 7: syntax error ..." -> "3:7: syntax error ...".
std::string JsonErrorLine(const std::string& file, const nlohmann::json::parse_error& error) {
    std::string reason = error.what();
    if (size_t tag = reason.find("] "); reason.starts_with("[") && tag != std::string::npos) {
        reason.erase(0, tag + 2);
    }
    static const std::regex where(R"(at line (\d+), column (\d+): )");
    std::smatch match;
    if (std::regex_search(reason, match, where)) {
        return fmt::format("{}:{}:{}: {}", file, match[1].str(), match[2].str(), match.suffix().str());
    }
    return fmt::format("{}:0:0: {}", file, reason);
}

// Runs of consecutive records that share a key: [begin, end) index pairs.
template <typename Key> std::vector<std::pair<size_t, size_t>> Runs(size_t begin, size_t end, Key key) {
    std::vector<std::pair<size_t, size_t>> runs;
    for (size_t i = begin; i < end;) {
        size_t j = i + 1;
        while (j < end && key(j) == key(i)) {
            ++j;
        }
        runs.emplace_back(i, j);
        i = j;
    }
    return runs;
}

} // namespace

ContentValidator::ContentValidator(fs::path contentDir)
    : m_contentDir(std::move(contentDir)), m_fonts(TextGlyphs::GameFonts(m_contentDir)) {}

ContentValidator::ContentValidator(fs::path contentDir, std::vector<FontChain> fonts)
    : m_contentDir(std::move(contentDir)), m_fonts(std::move(fonts)) {}

ContentReport ContentValidator::Validate() {
    m_report = ContentReport{};
    m_configs.clear();
    m_levelLists.clear();
    m_countedList.clear();
    m_countries.clear();

    ReadConfigs();
    CheckGlyphs();
    CheckCountries();
    CheckGameSettings();
    CheckSharePictures();
    CheckTextTable();
    for (const ConfigCheck& check : m_checks) {
        check(m_configs, m_report.faults);
    }
    CheckOnlineRewards();
    CheckTasks();
    for (const auto& [name, json] : m_configs) {
        (void)json;
        if (name.starts_with("LevelConfig") &&
            std::find(m_levelLists.begin(), m_levelLists.end(), name) == m_levelLists.end()) {
            m_levelLists.push_back(name);
        }
    }
    if (m_countedList.empty() && !m_levelLists.empty()) {
        m_countedList = m_levelLists.front();
    }
    for (const std::string& name : m_levelLists) {
        LevelListCounts counts = CheckLevelList(name);
        if (name == m_countedList) {
            m_report.counts = counts;
        }
    }
    m_report.levelList = m_countedList;
    CheckChallengeContent();
    return m_report;
}

void ContentValidator::CheckTasks() {
    auto check = [this](const char* name, auto parse, auto rules) {
        const std::string file = ConfigFile(name);
        auto found = m_configs.find(name);
        if (found == m_configs.end()) {
            Fault(file + ": missing (the daily tasks need it)");
            return;
        }
        auto parsed = parse(found->second, file);
        for (const std::string& fault : parsed.Faults) {
            Fault(fault);
        }
        if (parsed.Ok()) {
            for (const std::string& fault : rules(parsed.Value, file)) {
                Fault(fault);
            }
        }
    };
    check(TaskConfigs::kTaskConfig, TaskConfigs::ParseTaskConfig, TaskConfigs::CheckTaskConfig);
    check(TaskConfigs::kTaskGiftConfig, TaskConfigs::ParseTaskGiftConfig, TaskConfigs::CheckTaskGiftConfig);
}

void ContentValidator::ReadConfigs() {
    fs::path configDir = m_contentDir / "config";
    std::error_code error;
    if (!fs::is_directory(configDir, error)) {
        Fault(fmt::format("{}: no config folder", configDir.string()));
        return;
    }
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(configDir, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_regular_file(error) && it->path().extension() == ".json") {
            files.push_back(it->path());
        }
    }
    if (error) {
        Fault(fmt::format("{}: cannot list the folder: {}", configDir.string(), error.message()));
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& path : files) {
        std::string name = path.lexically_relative(configDir).replace_extension().generic_string();
        std::string file = ConfigFile(name);
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        if (!in) {
            Fault(fmt::format("{}: cannot be read", file));
            continue;
        }
        try {
            m_configs.emplace(name, nlohmann::json::parse(text.str()));
        } catch (const nlohmann::json::parse_error& parseError) {
            Fault(JsonErrorLine(file, parseError));
        }
    }
}

void ContentValidator::CheckTextTable() {
    auto texts = m_configs.find(LanguageManager::TextConfigAsset);
    if (texts == m_configs.end()) {
        return; // the checks that need a text say so
    }
    for (const std::string& fault :
         ParseLanguageTextConfig(texts->second, ConfigFile(LanguageManager::TextConfigAsset)).Faults) {
        Fault(fault);
    }
}

void ContentValidator::CheckGlyphs() {
    // Any string of any configuration may reach the screen (level lists, the language texts,
    // names and messages), so every one is checked, each named by its JSON pointer.
    const TextGlyphs glyphs(m_fonts, m_report.faults);
    for (const auto& [name, json] : m_configs) {
        const std::string file = ConfigFile(name);
        const nlohmann::json flat = json.flatten();
        for (const auto& [pointer, value] : flat.items()) {
            if (value.is_string()) {
                glyphs.Check(fmt::format("{}: {}", file, pointer), value.get<std::string>(), m_report.faults);
            }
        }
    }
}

bool ContentValidator::PictureExists(const fs::path& folder, const std::string& name) const {
    if (!IsSafeAssetName(name)) {
        return false;
    }
    std::error_code error;
    return fs::is_regular_file(folder / (name + ".svg"), error) ||
           fs::is_regular_file(folder / (name + ".png"), error);
}

void ContentValidator::CheckGameSettings() {
    auto it = m_configs.find("GameSettings");
    if (it == m_configs.end()) {
        return; // the game runs on the built-in values
    }
    // The game would refuse each of these and take the built-in value; a shipped file never needs that.
    std::vector<std::string> faults;
    GameSettings::Parse(it->second, faults);
    for (const std::string& fault : faults) {
        Fault(fault);
    }
}

void ContentValidator::CheckSharePictures() {
    // The finished chapter's puzzle and its share card take their picture from this list.
    auto it = m_configs.find("GameSettings");
    if (it == m_configs.end() || !it->second.is_object()) {
        return; // a missing settings asset leaves the defaults, which name no pictures
    }
    auto list = it->second.find("ShareBgArray");
    if (list == it->second.end() || !list->is_array()) {
        return;
    }
    const fs::path pictures = m_contentDir / "pictures";
    for (size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& entry = (*list)[i];
        if (!entry.is_string() || !PictureExists(pictures, entry.get<std::string>())) {
            Fault(fmt::format("{}: ShareBgArray entry {} picture {} not found in pictures/",
                              ConfigFile("GameSettings"), i, entry.dump()));
        }
    }
}

void ContentValidator::CheckCountries() {
    const std::string file = ConfigFile("Countries");
    auto it = m_configs.find("Countries");
    if (it == m_configs.end()) {
        if (fs::exists(m_contentDir / file)) {
            return; // already reported as unreadable
        }
        Fault(file + ": missing");
        return;
    }
    Parsed<std::vector<Country>> parsed = ParseCountries(it->second, file);
    for (const std::string& fault : parsed.Faults) {
        Fault(fault);
    }
    m_countries = parsed.Value;
    const fs::path pictures = m_contentDir / "pictures";
    std::set<CountryType> types;
    std::set<int> ids;
    for (const Country& country : parsed.Value) {
        std::string label = fmt::format("{}: record ID {}", file, country.ID);
        if (!ids.insert(country.ID).second) {
            Fault(label + ": duplicate ID");
        }
        if (!types.insert(country.CountryType).second) {
            Fault(fmt::format("{}: duplicate CountryType {}", label, static_cast<int>(country.CountryType)));
        }
        if (country.EnglishName.empty()) {
            Fault(label + ": empty EnglishName");
        }
        if (country.LOGOImage.empty()) {
            Fault(label + ": empty LOGOImage");
        } else if (!PictureExists(pictures, country.LOGOImage)) {
            Fault(fmt::format("{}: LOGOImage picture '{}' not found in pictures/", label, country.LOGOImage));
        }
        for (size_t i = 0; i < country.AllImage.size(); ++i) {
            if (!PictureExists(pictures, country.AllImage[i])) {
                Fault(fmt::format("{}: AllImage entry {} picture '{}' not found in pictures/", label, i,
                                  country.AllImage[i]));
            }
        }
        const std::pair<const char*, const std::string*> assets[] = {
            {"LevelWordData", &country.LevelWordData},
            {"ChallengeConfigData", &country.ChallengeConfigData},
            {"NamesData", &country.NamesData},
            {"InfiniteConfigData", &country.InfiniteConfigData},
        };
        for (const auto& [field, value] : assets) {
            if (value->empty()) {
                continue;
            }
            bool present = IsSafeAssetName(*value) && fs::exists(m_contentDir / ConfigFile(*value));
            if (!present) {
                Fault(fmt::format("{}: {} '{}' names no configuration asset ({} is missing)", label, field,
                                  *value, ConfigFile(*value)));
            }
        }
        if (country.LevelWordData.empty()) {
            Fault(label + ": empty LevelWordData (a language needs a level list)");
        } else if (IsSafeAssetName(country.LevelWordData)) {
            if (std::find(m_levelLists.begin(), m_levelLists.end(), country.LevelWordData) ==
                m_levelLists.end()) {
                m_levelLists.push_back(country.LevelWordData);
            }
            if (country.CountryType == CountryType::Spain ||
                (m_countedList.empty() && &country == &parsed.Value.front())) {
                m_countedList = country.LevelWordData;
            }
        }
    }
}

LevelListCounts ContentValidator::CheckLevelList(const std::string& name) {
    const std::string file = ConfigFile(name);
    LevelListCounts counts;
    auto it = m_configs.find(name);
    if (it == m_configs.end()) {
        return counts; // missing or unreadable: already reported
    }
    Parsed<LevelConfig> parsed = ParseLevelConfig(it->second, file);
    for (const std::string& fault : parsed.Faults) {
        Fault(fault);
    }
    const std::vector<LevelItem>& items = parsed.Value.LevelList;
    if (parsed.Ok() && items.empty()) {
        Fault(file + ": the level list is empty");
    }
    CheckLevelRecords(file, items);
    QuestionRules::CheckQuestions(file, items, m_report.faults);
    CheckChapterPictures(file, items);
    // Play order and grouping only mean something when every record was read.
    if (parsed.Ok()) {
        CheckLevelShape(file, items);
    }
    std::set<int> chapters;
    for (const LevelItem& item : items) {
        chapters.insert(item.Chapter);
        counts.pictures += item.ImageTips.empty() ? 0 : 1;
    }
    counts.chapters = static_cast<int>(chapters.size());
    counts.questions = static_cast<int>(items.size());
    return counts;
}

void ContentValidator::CheckLevelRecords(const std::string& file, const std::vector<LevelItem>& items) {
    const fs::path levelImages = m_contentDir / "pictures" / "LevelImages";
    for (const LevelItem& item : items) {
        const std::string label = RecordLabel(file, item);
        if (item.Order < 1 || item.Order > kQuestionsPerLevel) {
            Fault(fmt::format("{}: Order {} is outside 1..{}", label, item.Order, kQuestionsPerLevel));
        }
        if (item.Level < 1 || item.Level > kLevelsPerChapter) {
            Fault(fmt::format("{}: Level {} is outside 1..{}", label, item.Level, kLevelsPerChapter));
        }
        if (item.Chapter < 1) {
            Fault(fmt::format("{}: Chapter {} is below 1", label, item.Chapter));
        }
        if (item.Tips.empty()) {
            Fault(label + ": empty Tips");
        }
        if (item.Ref.empty()) {
            Fault(label + ": empty Ref");
        }
        if (item.Answer.size() != QuestionRules::kAnswersPerQuestion) {
            Fault(fmt::format("{}: {} answers; a question needs exactly {}", label, item.Answer.size(),
                              QuestionRules::kAnswersPerQuestion));
        }
        for (size_t i = 0; i < item.Answer.size(); ++i) {
            if (item.Answer[i].empty()) {
                Fault(fmt::format("{}: empty Answer entry {}", label, i));
            } else if (std::find(item.Answer.begin(), item.Answer.begin() + static_cast<long>(i),
                                 item.Answer[i]) != item.Answer.begin() + static_cast<long>(i)) {
                Fault(fmt::format("{}: duplicate answer '{}'", label, item.Answer[i]));
            }
        }
        if (!item.ImageTips.empty() && !PictureExists(levelImages, item.ImageTips)) {
            Fault(fmt::format("{}: ImageTips picture '{}' not found in pictures/LevelImages (.svg or .png)",
                              label, item.ImageTips));
        }
    }
}

void ContentValidator::CheckChapterPictures(const std::string& file, const std::vector<LevelItem>& items) {
    // The finished chapter's puzzle and its share card show the chapter's own picture.
    const fs::path chapters = m_contentDir / "pictures" / "Chapters";
    std::set<int> seen;
    for (const LevelItem& item : items) {
        if (item.Chapter < 1 || !seen.insert(item.Chapter).second) {
            continue;
        }
        const std::string name = ChapterPictureName(item.Chapter);
        if (!PictureExists(chapters, name)) {
            Fault(fmt::format("{}: chapter {} has no picture pictures/Chapters/{}.svg",
                              RecordLabel(file, item), item.Chapter, name));
        }
    }
}

void ContentValidator::CheckLevelShape(const std::string& file, const std::vector<LevelItem>& items) {
    // Ids number the questions in play order from 0, so the list position is the id.
    std::map<int, size_t> firstById;
    for (size_t i = 0; i < items.size(); ++i) {
        const LevelItem& item = items[i];
        auto [seen, fresh] = firstById.emplace(item.ID, i);
        if (!fresh) {
            Fault(fmt::format("{}: duplicate ID (also record #{})", RecordLabel(file, item), seen->second));
        } else if (item.ID != static_cast<int>(i)) {
            Fault(fmt::format("{}: ID out of sequence; record #{} in play order should have ID {}",
                              RecordLabel(file, item), i, i));
        }
    }

    // Chapters 1, 2, 3 ... without gaps; levels 1..4 in each; orders 1..3 in each level.
    auto chapters = Runs(0, items.size(), [&](size_t i) { return items[i].Chapter; });
    for (size_t c = 0; c < chapters.size(); ++c) {
        auto [chapterBegin, chapterEnd] = chapters[c];
        const int chapter = items[chapterBegin].Chapter;
        if (chapter != static_cast<int>(c) + 1) {
            Fault(fmt::format("{}: Chapter {} where chapters 1, 2, 3 without gaps expect chapter {}",
                              RecordLabel(file, items[chapterBegin]), chapter, c + 1));
        }
        auto levels = Runs(chapterBegin, chapterEnd, [&](size_t i) { return items[i].Level; });
        for (size_t l = 0; l < levels.size(); ++l) {
            auto [levelBegin, levelEnd] = levels[l];
            const int level = items[levelBegin].Level;
            if (level != static_cast<int>(l) + 1) {
                Fault(fmt::format("{}: Level {} where chapter {} expects level {} next",
                                  RecordLabel(file, items[levelBegin]), level, chapter, l + 1));
            }
            for (size_t q = levelBegin; q < levelEnd; ++q) {
                const int expected = static_cast<int>(q - levelBegin) + 1;
                if (items[q].Order != expected) {
                    Fault(fmt::format("{}: Order {} where level {}-{} expects order {}",
                                      RecordLabel(file, items[q]), items[q].Order, chapter, level, expected));
                }
            }
            if (levelEnd - levelBegin < static_cast<size_t>(kQuestionsPerLevel)) {
                Fault(fmt::format("{}: level {}-{} has {} questions; a level needs {} (orders 1 to {})",
                                  RecordLabel(file, items[levelEnd - 1]), chapter, level,
                                  levelEnd - levelBegin, kQuestionsPerLevel, kQuestionsPerLevel));
            }
        }
        if (levels.size() != static_cast<size_t>(kLevelsPerChapter)) {
            Fault(fmt::format("{}: chapter {} has {} levels; a chapter needs {}",
                              RecordLabel(file, items[chapterEnd - 1]), chapter, levels.size(),
                              kLevelsPerChapter));
        }
    }
}

} // namespace Quenbrook
