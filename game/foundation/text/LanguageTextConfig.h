#pragma once

#include "game/foundation/content/ContentParse.h"

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Quenbrook {

struct CountryTextItem {
    std::string Key;
    std::string Text;
};

// The UI texts of one language; AbKey is its text-table code ("ES", "EN").
struct CountryText {
    std::string AbKey;
    std::vector<CountryTextItem> CountryTextItemList;
};

struct LanguageTextConfig {
    std::vector<CountryText> CountryTextList;
};

// The shipped file keeps one record per key with a text per language code,
//   {"Texts": [{"Key": "main_1", "ES": "Nivel ", "EN": "Level "}, ...]},
// so a translator sees every language of a key side by side. It is turned into one
// CountryText per code that any record uses. A record that
// lacks a code takes its "EN" text there, so a key not yet translated still reads
// in English rather than as a missing key. Refused records are left out and each
// yields one fault naming the file and the key.
Parsed<LanguageTextConfig> ParseLanguageTextConfig(const nlohmann::json& json, const std::string& file);

} // namespace Quenbrook
