#pragma once

#include "game/foundation/content/ChallengeContent.h"
#include "game/foundation/content/Country.h"
#include "game/foundation/content/CountryType.h"
#include "game/foundation/text/LanguageTextConfig.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Quenbrook {

class AssetStore;
class Engine;
class ISettingsStore;
class Platform;

// The game's languages: one content bundle and one table of UI texts per language.
// It decides the active language once, in Start, and answers every text and
// language-bound picture lookup. Made once by the game and kept for the run.
class LanguageManager {
public:
    static LanguageManager* instance;

    static constexpr const char* CountriesAsset = "Countries";
    static constexpr const char* TextConfigAsset = "LanguageTextConfig";
    static constexpr const char* CurrentCountryKey = "CurrentCountry";
    static constexpr const char* MissingText = "????";
    static constexpr int TextIdCount = 87;
    // Text keys by numeric text id; ids 49 and 86 name the same key.
    static const std::array<const char*, TextIdCount> textKeyArr;

    // Reads the bundles and the text table at once; a missing or broken asset leaves
    // its list empty (one log line), and every lookup then answers its fallback.
    LanguageManager(AssetStore& assets, ISettingsStore& store, const Platform& platform);
    explicit LanguageManager(Engine& engine);
    ~LanguageManager();
    LanguageManager(const LanguageManager&) = delete;
    LanguageManager& operator=(const LanguageManager&) = delete;

    // Runs inside Start, once the language is known and before its texts are read:
    // the game connects DataManager::InitGameInfo here (level list, achievements,
    // faith data), which must see the bundle of the chosen language.
    void SetInitGameInfoAction(std::function<void()> action) { m_initGameInfo = std::move(action); }
    // Hands a stored value on to the cloud save (SdkManager::SavePlayerData).
    void SetSavePlayerDataAction(std::function<void(const std::string& key, int value)> action) {
        m_savePlayerData = std::move(action);
    }

    // Chooses the language (this build plays in Spanish), takes its bundle, starts
    // the game data and loads its texts.
    void Start();

    // The text of key in the active language; defaultTxt when it has none.
    std::string GetTextByKey(const std::string& key, const std::string& defaultTxt) const;
    // The text of a numeric text id; "????" for an unknown id or key.
    std::string GetTextById(int nId) const;
    // Entry nId of the active bundle's AllImage; "" (no picture) outside the list.
    std::string GetImageByID(int nId);

    // The active bundle, found on first use when not yet set; null when no bundle
    // is for the active language.
    const Country* GetCountryData();
    CountryType GetCurrentCountryType() const;
    bool IsGuideEnabled();
    // The active language runs Challenge mode ("Enbled": enabled): its bundle says so and ships
    // the questions and at least 30 names the mode needs (else false, with one log line).
    bool IsChallengeEnbled();
    // The active bundle's challenge questions and rival names, read on first use; null when it
    // has none that can be used.
    std::shared_ptr<const LevelConfig> GetChallengeConfig();
    std::shared_ptr<const NameConfig> GetNameConfig();
    // Stored for the cloud save; the stored value never chooses the language.
    void SetCurrentCountry(CountryType type);

    // Makes the texts of a language the active ones: its code's texts, else "EN".
    void LoadTexts(CountryType type);

    static std::string LanguageCode(CountryType type);

    const std::vector<Country>& CountryList() const { return m_countryList; }
    void SetCountryList(std::vector<Country> list);
    const LanguageTextConfig& TextConfig() const { return m_textConfig; }
    void SetTextConfig(LanguageTextConfig config);
    // Null until texts are loaded or when the table has neither the code nor "EN".
    const CountryText* CountryTextData() const { return m_countryTextData; }
    const Country* CountryData() const { return m_countryData; }
    // The language chosen at start ("Choosen": chosen).
    CountryType ChoosenCountry() const { return m_choosenCountry; }
    void SetChoosenCountry(CountryType type) { m_choosenCountry = type; }

private:
    const Country* FindBundle(CountryType type) const;
    // Reads the active bundle's challenge assets once for that bundle.
    void LoadChallengeAssets();

    AssetStore& m_assets;
    ISettingsStore& m_store;
    const Platform& m_platform;
    std::function<void()> m_initGameInfo;
    std::function<void(const std::string&, int)> m_savePlayerData;

    std::vector<Country> m_countryList;
    LanguageTextConfig m_textConfig;
    // Point into the two lists above; reset whenever a list is replaced.
    const CountryText* m_countryTextData = nullptr;
    const Country* m_countryData = nullptr;
    CountryType m_choosenCountry = CountryType::Spain;
    // The bundle the challenge assets below were read for, if any.
    const Country* m_challengeBundle = nullptr;
    std::shared_ptr<const LevelConfig> m_challengeConfig;
    std::shared_ptr<const NameConfig> m_nameConfig;
    bool m_challengePlayable = false;
};

} // namespace Quenbrook
