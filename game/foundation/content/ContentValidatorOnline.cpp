// The content validator's checks of the online-time rewards: the tiers and the texts of their dialog.
#include <algorithm>

#include <fmt/format.h>

#include "game/foundation/content/ContentValidator.h"
#include "game/foundation/content/OnlineConfig.h"
#include "game/foundation/text/LanguageTextConfig.h"

namespace Quenbrook {

namespace {
constexpr const char* kAsset = "OnlineConfig";
constexpr const char* kTexts = "LanguageTextConfig";
// The language the game plays in.
constexpr const char* kShippedLanguage = "ES";
constexpr const char* kTextKeys[] = {"online_1", "online_2", "online_3", "online_4"};
// The tier tip puts the minutes in place of this.
constexpr const char* kMinutesMark = " X ";
} // namespace

void ContentValidator::CheckOnlineRewards() {
    const std::string file = fmt::format("config/{}.json", kAsset);
    auto asset = m_configs.find(kAsset);
    if (asset == m_configs.end()) {
        return; // the game runs without the rewards; the count of tiers on the last line says so
    }
    Parsed<OnlineConfig> parsed = ParseOnlineConfig(asset->second, file);
    for (const std::string& fault : parsed.Faults) {
        Fault(fault);
    }
    if (parsed.Ok()) {
        CheckShippedOnlineTiers(parsed.Value, file, m_report.faults);
        m_report.onlineTiers = static_cast<int>(parsed.Value.OnlineRewards.size());
    }

    const std::string textFile = fmt::format("config/{}.json", kTexts);
    auto texts = m_configs.find(kTexts);
    if (texts == m_configs.end()) {
        Fault(textFile + ": missing; the online rewards dialog takes its texts from it");
        return;
    }
    Parsed<LanguageTextConfig> table = ParseLanguageTextConfig(texts->second, textFile);
    const auto& languages = table.Value.CountryTextList;
    auto language = std::find_if(languages.begin(), languages.end(),
                                 [](const CountryText& text) { return text.AbKey == kShippedLanguage; });
    for (const char* key : kTextKeys) {
        const CountryTextItem* item = nullptr;
        if (language != languages.end()) {
            auto found =
                std::find_if(language->CountryTextItemList.begin(), language->CountryTextItemList.end(),
                             [key](const CountryTextItem& entry) { return entry.Key == key; });
            item = found != language->CountryTextItemList.end() ? &*found : nullptr;
        }
        if (!item || item->Text.empty()) {
            Fault(fmt::format("{}: text \"{}\" has no {} text; the online rewards dialog shows it", textFile,
                              key, kShippedLanguage));
        } else if (std::string(key) == "online_3" && item->Text.find(kMinutesMark) == std::string::npos) {
            Fault(fmt::format("{}: text \"online_3\" lacks \"{}\", where a tier's minutes go", textFile,
                              kMinutesMark));
        }
    }
}

} // namespace Quenbrook
