#pragma once

#include "game/foundation/content/Country.h"
#include "game/foundation/content/LevelItem.h"
#include "game/foundation/content/TextGlyphs.h"

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Quenbrook {

struct LevelListCounts {
    int chapters = 0;
    int questions = 0;
    // Questions that show a picture.
    int pictures = 0;
};

// The challenge content of the bundle the counts are for.
struct ChallengeCounts {
    int questions = 0;
    // Questions of tiers 1 to 4.
    std::array<int, 4> tiers{};
    // Distinct names for the generated rivals.
    int names = 0;
};

struct ContentReport {
    // "FILE: record ID N: RULE", or "FILE:LINE:COL: ..." for a file that is not JSON.
    std::vector<std::string> faults;
    // The level list the counts are for: the one the Spanish bundle names when there
    // is one, else the first bundle's, else the first LevelConfig*.json; "" for none.
    std::string levelList;
    LevelListCounts counts;
    // The tiers of the online-time rewards.
    int onlineTiers = 0;
    ChallengeCounts challenge;
    // Statements of the endless mode's bank the Spanish bundle names (0 for none).
    int infinite = 0;

    bool Ok() const { return faults.empty(); }
};

// Checks a content folder (config/ and pictures/) before it ships: every
// configuration file reads as JSON, the language bundles have their shape and point
// at assets that exist, and every level list keeps the shape the level flow relies on
// (3 questions a level, 4 levels a chapter, chapters without gaps, ids in play order,
// 4 distinct answers, no empty text, pictures that exist, a picture for every chapter),
// the rules on its texts (see QuestionRules), the game settings' types and ranges, the tiers of
// the online-time rewards with their texts, the challenge questions and rival names a bundle
// names (ContentValidatorChallenge.cpp), and every statement bank of the endless mode keeps the
// game's shape and the shipped rules (InfiniteContent, InfiniteRules); every
// character of every text in the configuration has a glyph in the fonts the game draws it with.
class ContentValidator {
public:
    // Checks the texts against the fonts the game would find for this folder.
    explicit ContentValidator(std::filesystem::path contentDir);
    ContentValidator(std::filesystem::path contentDir, std::vector<FontChain> fonts);

    // A subsystem's check of its own configuration: it gets every configuration file that reads
    // as JSON, by asset name, and adds one fault a broken rule.
    using ConfigCheck = std::function<void(const std::map<std::string, nlohmann::json>& configs,
                                           std::vector<std::string>& faults)>;
    void AddCheck(ConfigCheck check) { m_checks.push_back(std::move(check)); }

    ContentReport Validate();

private:
    void ReadConfigs();
    void CheckCountries();
    void CheckGlyphs();
    void CheckGameSettings();
    void CheckSharePictures();
    // The online-time tiers and the texts their dialog shows (ContentValidatorOnline.cpp).
    void CheckOnlineRewards();
    void CheckTextTable();
    // The daily tasks and the gift chest (TaskConfigs).
    void CheckTasks();
    // Checks one level list and returns its counts.
    LevelListCounts CheckLevelList(const std::string& name);
    void CheckLevelShape(const std::string& file, const std::vector<LevelItem>& items);
    // levelImages: where the records' pictures must be (the shipped LevelImages by default).
    void CheckLevelRecords(const std::string& file, const std::vector<LevelItem>& items,
                           const std::filesystem::path& levelImages = {});
    // The chapters only the content server offers (server/), checked by the same rules as the
    // shipped list they continue; their pictures live in server/pictures and must not ship.
    void CheckServerLevels();
    // With level packs in use (ResIsNative off) the game draws a built-in picture only when
    // NativeImages names it, so every picture of the shipped list must be named there.
    void CheckNativeImages();
    // Checks one statement bank of the endless mode and returns how many statements it holds.
    int CheckInfiniteBank(const std::string& name);
    void CheckChapterPictures(const std::string& file, const std::vector<LevelItem>& items);
    bool PictureExists(const std::filesystem::path& folder, const std::string& name) const;
    // The challenge questions and names of every bundle that names them or runs the mode.
    void CheckChallengeContent();
    // Counts the list; its faults are added when `report`.
    ChallengeCounts CheckChallengeList(const std::string& name, const std::string& levelList, bool report);
    int CheckNameList(const std::string& name, bool report);
    void Fault(const std::string& line) { m_report.faults.push_back(line); }

    std::filesystem::path m_contentDir;
    std::vector<FontChain> m_fonts;
    std::vector<ConfigCheck> m_checks;
    // Configuration files that read as JSON, by asset name ("LevelConfig_ES").
    std::map<std::string, nlohmann::json> m_configs;
    std::vector<std::string> m_levelLists;
    std::string m_countedList;
    // The endless mode's statement banks the bundles name, and the Spanish bundle's.
    std::vector<std::string> m_infiniteBanks;
    std::string m_countedBank;
    ContentReport m_report;
    // The bundles as read, for the checks that look at more than one file.
    std::vector<Country> m_countries;
};

} // namespace Quenbrook
