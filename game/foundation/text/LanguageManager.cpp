#include "game/foundation/text/LanguageManager.h"

#include "engine/Engine.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/store/SettingsStore.h"

#include <nlohmann/json.hpp>

namespace Quenbrook {

LanguageManager* LanguageManager::instance = nullptr;

const std::array<const char*, LanguageManager::TextIdCount> LanguageManager::textKeyArr = {
    "main_1",        "main_3",        "set_1",         "set_2",        "set_3",         "set_4",
    "set_5",         "set_6",         "set_7",         "set_8",        "set_9",         "pause_1",
    "pause_2",       "pause_3",       "level_1",       "level_2",      "level_3",       "level_5",
    "rewardvideo_1", "rewardvideo_2", "rewardvideo_3", "day7_1",       "day7_2",        "day7_3",
    "day7_4",        "shop_1",        "shop_2",        "shop_3",       "complete_1",    "complete_2",
    "complete_4",    "complete_6",    "complete_7",    "review_1",     "review_2",      "review_3",
    "review_4",      "day7_5",        "complete_8",    "complete_9",   "promotion_1",   "set_10",
    "facebook_1",    "facebook_2",    "facebook_3",    "facebook_4",   "set_11",        "facebook_5",
    "level_4",       "rewardvideo_4", "task_1",        "task_2",       "task_3",        "task_4",
    "task_8",        "task_5",        "task_6",        "task_7",       "task_9",        "task_10",
    "task_11",       "task_12",       "task_13",       "task_14",      "task_15",       "task_16",
    "task_17",       "down_1",        "down_2",        "down_4",       "collect_1",     "collect_2",
    "collect_3",     "collect_4",     "achivement_1",  "achivement_2", "achivement_4",  "achivement_5",
    "achivement_6",  "achivement_7",  "achivement_8",  "achivement_9", "achivement_10", "achivement_11",
    "theme_1",       "theme_2",       "rewardvideo_4",
};

namespace {

constexpr std::array<const char*, 10> LanguageCodes = {"EN", "DE", "FR", "ES", "JP",
                                                       "PT", "RU", "RO", "AB", "IT"};

std::vector<Country> LoadCountries(AssetStore& assets) {
    const nlohmann::json* json = assets.LoadConfig(LanguageManager::CountriesAsset);
    if (!json) {
        return {}; // the store has said why
    }
    Parsed<std::vector<Country>> parsed =
        ParseCountries(*json, std::string("config/") + LanguageManager::CountriesAsset + ".json");
    for (const std::string& fault : parsed.Faults) {
        Log::Write("[LanguageManager] " + fault);
    }
    return std::move(parsed.Value);
}

LanguageTextConfig LoadTextConfig(AssetStore& assets) {
    const nlohmann::json* json = assets.LoadConfig(LanguageManager::TextConfigAsset);
    if (!json) {
        return {};
    }
    Parsed<LanguageTextConfig> parsed =
        ParseLanguageTextConfig(*json, std::string("config/") + LanguageManager::TextConfigAsset + ".json");
    if (!parsed.Ok()) {
        // One line: a broken table would otherwise flood the log with a line per key.
        Log::Format("[LanguageManager] {} ({} faults in the text table)", parsed.Faults.front(),
                    parsed.Faults.size());
    }
    return std::move(parsed.Value);
}

} // namespace

LanguageManager::LanguageManager(AssetStore& assets, ISettingsStore& store, const Platform& platform)
    : m_assets(assets), m_store(store), m_platform(platform), m_countryList(LoadCountries(assets)),
      m_textConfig(LoadTextConfig(assets)) {
    instance = this;
}

LanguageManager::LanguageManager(Engine& engine)
    : LanguageManager(engine.Assets(), engine.Store(), engine.GetPlatform()) {}

LanguageManager::~LanguageManager() {
    if (instance == this) {
        instance = nullptr;
    }
}

void LanguageManager::Start() {
    m_choosenCountry = CountryType::Spain;
    CountryType type = GetCurrentCountryType();
    m_countryData = FindBundle(type);
    if (!m_countryData) {
        Log::Format("[LanguageManager] no content bundle for language {}", static_cast<int>(type));
    }
    if (m_initGameInfo) {
        m_initGameInfo();
    }
    LoadTexts(type);
}

std::string LanguageManager::GetTextByKey(const std::string& key, const std::string& defaultTxt) const {
    if (m_countryTextData) {
        for (const CountryTextItem& item : m_countryTextData->CountryTextItemList) {
            if (item.Key == key) {
                return item.Text;
            }
        }
    }
    return defaultTxt;
}

std::string LanguageManager::GetTextById(int nId) const {
    if (nId < 0 || nId >= TextIdCount) {
        return MissingText;
    }
    const std::string key = textKeyArr[static_cast<size_t>(nId)];
    return key.empty() ? std::string(MissingText) : GetTextByKey(key, MissingText);
}

std::string LanguageManager::GetImageByID(int nId) {
    const Country* country = GetCountryData();
    if (!country || nId < 0 || static_cast<size_t>(nId) >= country->AllImage.size()) {
        Log::Format("[LanguageManager] no language picture {}", nId);
        return "";
    }
    return country->AllImage[static_cast<size_t>(nId)];
}

const Country* LanguageManager::GetCountryData() {
    if (!m_countryData) {
        m_countryData = FindBundle(GetCurrentCountryType());
    }
    return m_countryData;
}

CountryType LanguageManager::GetCurrentCountryType() const {
    if (m_choosenCountry != CountryType::IOS) {
        return m_choosenCountry;
    }
    const std::string& deviceLanguage = m_platform.Device().language;
    for (const Country& country : m_countryList) {
        if (country.EnglishName == deviceLanguage) {
            return country.CountryType;
        }
    }
    return CountryType::English;
}

bool LanguageManager::IsGuideEnabled() {
    const Country* country = GetCountryData();
    return country && country->GuideEnabled;
}

bool LanguageManager::IsChallengeEnbled() {
    const Country* country = GetCountryData();
    if (!country || !country->ChallengeEnbled) {
        return false;
    }
    LoadChallengeAssets();
    return m_challengePlayable;
}

std::shared_ptr<const LevelConfig> LanguageManager::GetChallengeConfig() {
    LoadChallengeAssets();
    return m_challengeConfig;
}

std::shared_ptr<const NameConfig> LanguageManager::GetNameConfig() {
    LoadChallengeAssets();
    return m_nameConfig;
}

void LanguageManager::LoadChallengeAssets() {
    const Country* country = GetCountryData();
    if (!country || country == m_challengeBundle) {
        return;
    }
    m_challengeBundle = country;
    m_challengeConfig = country->ChallengeConfigData.empty()
                            ? nullptr
                            : ChallengeContent::LoadQuestions(m_assets, country->ChallengeConfigData);
    m_nameConfig =
        country->NamesData.empty() ? nullptr : ChallengeContent::LoadNames(m_assets, country->NamesData);
    const size_t names = m_nameConfig ? ChallengeContent::DistinctNames(*m_nameConfig).size() : 0;
    m_challengePlayable = m_challengeConfig && names >= ChallengeContent::kFewestNames;
    if (country->ChallengeEnbled && !m_challengePlayable) {
        Log::Format("[LanguageManager] challenge mode off for {}: {} questions and {} distinct names "
                    "(it needs questions and at least {} names)",
                    country->EnglishName, m_challengeConfig ? m_challengeConfig->LevelList.size() : 0, names,
                    ChallengeContent::kFewestNames);
    }
}

void LanguageManager::SetCurrentCountry(CountryType type) {
    const int value = static_cast<int>(type);
    m_store.SetInt(CurrentCountryKey, value);
    m_store.Save();
    if (m_savePlayerData) {
        m_savePlayerData(CurrentCountryKey, value);
    }
}

void LanguageManager::LoadTexts(CountryType type) {
    const std::string code = LanguageCode(type);
    const CountryText* fallback = nullptr;
    m_countryTextData = nullptr;
    for (const CountryText& language : m_textConfig.CountryTextList) {
        if (language.AbKey == code) {
            m_countryTextData = &language;
            return;
        }
        if (!fallback && language.AbKey == "EN") {
            fallback = &language;
        }
    }
    m_countryTextData = fallback;
    // An empty table has been reported where it was read.
    if (!m_countryTextData && !m_textConfig.CountryTextList.empty()) {
        Log::Format("[LanguageManager] the text table has neither \"{}\" nor \"EN\" texts", code);
    }
}

std::string LanguageManager::LanguageCode(CountryType type) {
    const int value = static_cast<int>(type);
    return value >= 0 && value < static_cast<int>(LanguageCodes.size())
               ? LanguageCodes[static_cast<size_t>(value)]
               : "EN";
}

void LanguageManager::SetCountryList(std::vector<Country> list) {
    m_countryList = std::move(list);
    m_countryData = nullptr;
    m_challengeBundle = nullptr;
}

void LanguageManager::SetTextConfig(LanguageTextConfig config) {
    m_textConfig = std::move(config);
    m_countryTextData = nullptr;
}

const Country* LanguageManager::FindBundle(CountryType type) const {
    for (const Country& country : m_countryList) {
        if (country.CountryType == type) {
            return &country;
        }
    }
    return nullptr;
}

} // namespace Quenbrook
