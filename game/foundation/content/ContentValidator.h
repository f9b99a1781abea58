#pragma once

#include "game/foundation/content/LevelItem.h"
#include "game/foundation/content/TextGlyphs.h"

#include <filesystem>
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

struct ContentReport {
    // "FILE: record ID N: RULE", or "FILE:LINE:COL: ..." for a file that is not JSON.
    std::vector<std::string> faults;
    // The level list the counts are for: the one the Spanish bundle names when there
    // is one, else the first bundle's, else the first LevelConfig*.json; "" for none.
    std::string levelList;
    LevelListCounts counts;

    bool Ok() const { return faults.empty(); }
};

// Checks a content folder (config/ and pictures/) before it ships: every
// configuration file reads as JSON, the language bundles have their shape and point
// at assets that exist, and every level list keeps the shape the level flow relies on
// (3 questions a level, 4 levels a chapter, chapters without gaps, ids in play order,
// 4 distinct answers, no empty text, pictures that exist, a picture for every chapter),
// the rules on its texts (see QuestionRules) and the game settings' types and ranges; every
// character of every text in the configuration has a glyph in the fonts the game draws it with.
class ContentValidator {
public:
    // Checks the texts against the fonts the game would find for this folder.
    explicit ContentValidator(std::filesystem::path contentDir);
    ContentValidator(std::filesystem::path contentDir, std::vector<FontChain> fonts);

    ContentReport Validate();

private:
    void ReadConfigs();
    void CheckCountries();
    void CheckGlyphs();
    void CheckGameSettings();
    void CheckSharePictures();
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
    void CheckChapterPictures(const std::string& file, const std::vector<LevelItem>& items);
    bool PictureExists(const std::filesystem::path& folder, const std::string& name) const;
    void Fault(const std::string& line) { m_report.faults.push_back(line); }

    std::filesystem::path m_contentDir;
    std::vector<FontChain> m_fonts;
    // Configuration files that read as JSON, by asset name ("LevelConfig_ES").
    std::map<std::string, nlohmann::json> m_configs;
    std::vector<std::string> m_levelLists;
    std::string m_countedList;
    ContentReport m_report;
};

} // namespace Quenbrook
