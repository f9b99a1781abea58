#include "game/foundation/text/LanguageManager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/store/MemorySettingsStore.h"
#include "tests/game/foundation/ContentFixture.h"

#include <nlohmann/json.hpp>

namespace Quenbrook {
namespace {

namespace Fx = ContentFixture;
using Json = nlohmann::json;

// Spanish (3), English (0) and French (2) bundles; the texts hold ES and EN for
// most keys, "only_en" lacks ES and "level_5" is the text of id 17.
Json Bundles() {
    Json spanish = Fx::Bundle(1, 3, "Spanish", "logo_es", "LevelConfig_ES");
    spanish["AllImage"] = {"es_0", "es_1"};
    spanish["ChallengeEnbled"] = true;
    Json english = Fx::Bundle(0, 0, "English", "logo_en", "LevelConfig_ES");
    english["GuideEnabled"] = false;
    return {{"Countries", {spanish, english, Fx::Bundle(2, 2, "French", "logo_fr", "LevelConfig_ES")}}};
}

Json Texts() {
    return {{"Texts",
             {{{"Key", "main_1"}, {"ES", "Nivel "}, {"EN", "Level "}},
              {{"Key", "level_5"}, {"ES", "Pregunta"}, {"EN", "Question"}},
              {{"Key", "only_en"}, {"EN", "English only"}},
              {{"Key", "empty_es"}, {"ES", ""}, {"EN", "Not empty"}},
              {{"Key", "main_1"}, {"ES", "Duplicado"}, {"EN", "Duplicate"}}}}};
}

struct LanguageFixture : ::testing::Test {
    Fx::TempDir dir{"lang"};
    MemorySettingsStore store;
    Platform platform{[](const std::vector<std::string>&) { return true; }};
    std::vector<std::string> log;
    int sink = 0;

    void SetUp() override {
        sink = Log::AddSink([this](const std::string& line) { log.push_back(line); });
    }
    void TearDown() override { Log::RemoveSink(sink); }

    void Write(const std::string& asset, const std::string& text) {
        Fx::WriteText(dir.path / "shipped" / "config" / (asset + ".json"), text);
    }
    // A started manager over the given assets (the defaults unless overwritten).
    std::unique_ptr<LanguageManager> Make(const Json& texts = Texts(), const Json& bundles = Bundles()) {
        if (!texts.is_null()) {
            Write("LanguageTextConfig", texts.dump());
        }
        Write("Countries", bundles.dump());
        assets = std::make_unique<AssetStore>(dir.path / "shipped", dir.path / "persistent");
        auto manager = std::make_unique<LanguageManager>(*assets, store, platform);
        manager->Start();
        return manager;
    }
    void SetDeviceLanguage(const std::string& language) {
        DeviceInfo device;
        device.language = language;
        platform.SetDevice(device);
    }

    std::unique_ptr<AssetStore> assets;
};

TEST_F(LanguageFixture, StartsInSpanishAndAnswersTextsByKeyAndId) {
    auto manager = Make();
    EXPECT_EQ(LanguageManager::instance, manager.get());
    EXPECT_EQ(manager->ChoosenCountry(), CountryType::Spain);
    EXPECT_EQ(manager->GetCurrentCountryType(), CountryType::Spain);
    ASSERT_NE(manager->GetCountryData(), nullptr);
    EXPECT_EQ(manager->GetCountryData()->EnglishName, "Spanish");
    EXPECT_TRUE(manager->IsGuideEnabled());
    EXPECT_FALSE(manager->IsChallengeEnbled()); // the bundle's questions and names are not here

    struct Case {
        std::string key;
        std::string fallback;
        std::string expected;
    };
    for (const Case& c : std::vector<Case>{
             {"main_1", "????", "Nivel "},              // the first of two items with the key wins
             {"only_en", "????", "English only"},       // untranslated key reads in English
             {"empty_es", "????", ""},                  // an empty translation is still a translation
             {"missing", "por defecto", "por defecto"}, // the caller's default
         }) {
        EXPECT_EQ(manager->GetTextByKey(c.key, c.fallback), c.expected) << c.key;
    }

    struct IdCase {
        int id;
        std::string expected;
    };
    for (const IdCase& c : std::vector<IdCase>{
             {0, "Nivel "}, {17, "Pregunta"}, {1, "????"}, {86, "????"}, {87, "????"}, {-1, "????"}}) {
        EXPECT_EQ(manager->GetTextById(c.id), c.expected) << c.id;
    }
    manager.reset();
    EXPECT_EQ(LanguageManager::instance, nullptr);
}

TEST_F(LanguageFixture, ChallengesRunOnlyWithTheirQuestionsAndThirtyNames) {
    Json bundles = Bundles();
    bundles["Countries"][0]["ChallengeConfigData"] = "ChallengeConfig_ES";
    bundles["Countries"][0]["NamesData"] = "NameConfig_ES";
    Json questions = Fx::ValidLevelList();
    questions["LevelList"][0]["Level"] = 7; // cannot be drawn: left out
    Write("ChallengeConfig_ES", questions.dump());
    Json names = {{"BoyNameList", Json::array()}, {"GirlNameList", Json::array()}};
    for (int i = 0; i < 29; ++i) {
        names[i % 2 ? "GirlNameList" : "BoyNameList"].push_back("Nombre" + std::to_string(i));
    }
    names["GirlNameList"].push_back("Nombre0"); // the same name twice counts once
    Write("NameConfig_ES", names.dump());
    auto manager = Make(Texts(), bundles);
    EXPECT_FALSE(manager->IsChallengeEnbled());
    EXPECT_FALSE(manager->IsChallengeEnbled());
    const auto off = std::count_if(log.begin(), log.end(), [](const std::string& line) {
        return line.find("challenge mode off for Spanish: 11 questions and 29 distinct names") !=
               std::string::npos;
    });
    EXPECT_EQ(off, 1);

    names["GirlNameList"].push_back("Nombre29");
    Write("NameConfig_ES", names.dump());
    manager = Make(Texts(), bundles);
    EXPECT_TRUE(manager->IsChallengeEnbled());
    EXPECT_EQ(manager->GetChallengeConfig()->LevelList.size(), 11u);
    EXPECT_EQ(ChallengeContent::DistinctNames(*manager->GetNameConfig()).size(), 30u);
}

TEST_F(LanguageFixture, RunsTheGameDataHookOnceWithTheBundleChosenAndBeforeTheTexts) {
    Write("LanguageTextConfig", Texts().dump());
    Write("Countries", Bundles().dump());
    AssetStore assetStore(dir.path / "shipped", dir.path / "persistent");
    LanguageManager manager(assetStore, store, platform);
    int calls = 0;
    manager.SetInitGameInfoAction([&] {
        ++calls;
        ASSERT_NE(manager.CountryData(), nullptr);
        EXPECT_EQ(manager.CountryData()->CountryType, CountryType::Spain);
        EXPECT_EQ(manager.CountryTextData(), nullptr);
    });
    manager.SetChoosenCountry(CountryType::English); // Start chooses Spanish whatever was set
    manager.Start();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(manager.GetTextById(0), "Nivel ");
}

TEST_F(LanguageFixture, TextsFallBackToEnglishWhenTheLanguageIsMissing) {
    // A table without "ES" texts: every lookup reads English.
    Json englishOnly = {
        {"Texts", {{{"Key", "main_1"}, {"EN", "Level "}}, {{"Key", "level_5"}, {"EN", "Question"}}}}};
    auto manager = Make(englishOnly);
    EXPECT_EQ(manager->GetTextById(0), "Level ");
    EXPECT_EQ(manager->GetTextByKey("level_5", "????"), "Question");

    // Languages by code: French has no texts here, IOS is not a language.
    manager->SetTextConfig(ParseLanguageTextConfig(Texts(), "t").Value);
    for (auto [type, expected] :
         std::vector<std::pair<CountryType, std::string>>{{CountryType::Spain, "Pregunta"},
                                                          {CountryType::English, "Question"},
                                                          {CountryType::French, "Question"},
                                                          {CountryType::IOS, "Question"}}) {
        manager->LoadTexts(type);
        EXPECT_EQ(manager->GetTextById(17), expected) << static_cast<int>(type);
    }
}

TEST_F(LanguageFixture, ABrokenOrMissingTableLogsOnceAndLookupsAnswerTheirFallback) {
    struct Case {
        const char* name;
        Json texts; // null: no file at all
    };
    for (const Case& c : std::vector<Case>{
             {"not a table", Json::array({1, 2})},
             {"no list", {{"Texte", Json::array()}}},
             {"missing file", Json()},
         }) {
        std::filesystem::remove(dir.path / "shipped" / "config" / "LanguageTextConfig.json");
        log.clear();
        auto manager = Make(c.texts);
        EXPECT_EQ(manager->GetTextById(0), "????") << c.name;
        EXPECT_EQ(manager->GetTextByKey("main_1", "x"), "x") << c.name;
        EXPECT_EQ(log.size(), 1u) << c.name;
        EXPECT_NE(log.front().find("LanguageTextConfig"), std::string::npos) << log.front();
    }
}

TEST_F(LanguageFixture, BadRecordsAreLeftOutWithOneLogLine) {
    Json texts = Texts();
    texts["Texts"].push_back({{"Key", "bad"}, {"ES", 5}});
    texts["Texts"].push_back({{"ES", "sin clave"}});
    texts["Texts"].push_back("no record");
    auto manager = Make(texts);
    EXPECT_EQ(manager->GetTextByKey("bad", "????"), "????");
    EXPECT_EQ(manager->GetTextById(17), "Pregunta");
    EXPECT_EQ(manager->GetTextById(0), "Nivel "); // the first record of a repeated key holds
    size_t tableLines = std::count_if(log.begin(), log.end(), [](const std::string& line) {
        return line.find("LanguageTextConfig") != std::string::npos;
    });
    EXPECT_EQ(tableLines, 1u);
    EXPECT_NE(log.back().find("4 faults"), std::string::npos) << log.back();
}

TEST_F(LanguageFixture, FollowingTheDevicePicksTheBundleByEnglishName) {
    auto manager = Make();
    store.SetInt(LanguageManager::CurrentCountryKey, 3); // stored choice plays no part
    manager->SetChoosenCountry(CountryType::IOS);
    for (auto [language, expected] : std::vector<std::pair<std::string, CountryType>>{
             {"French", CountryType::French},
             {"Spanish", CountryType::Spain},
             {"English", CountryType::English},
             {"German", CountryType::English},  // no bundle: English
             {"spanish", CountryType::English}, // names compare exactly
         }) {
        SetDeviceLanguage(language);
        EXPECT_EQ(manager->GetCurrentCountryType(), expected) << language;
    }
}

TEST_F(LanguageFixture, SetCurrentCountryStoresSavesAndMirrors) {
    auto manager = Make();
    std::vector<std::pair<std::string, int>> mirrored;
    manager->SetSavePlayerDataAction(
        [&](const std::string& key, int value) { mirrored.emplace_back(key, value); });
    manager->SetCurrentCountry(CountryType::French);
    store.DiscardUnsaved(); // only what was saved survives
    EXPECT_EQ(store.GetInt("CurrentCountry", -1), 2);
    EXPECT_EQ(mirrored, (std::vector<std::pair<std::string, int>>{{"CurrentCountry", 2}}));
    EXPECT_EQ(manager->GetCurrentCountryType(), CountryType::Spain);
}

TEST_F(LanguageFixture, LanguagePicturesByIndexAndAMissingBundle) {
    auto manager = Make();
    EXPECT_EQ(manager->GetImageByID(0), "es_0");
    EXPECT_EQ(manager->GetImageByID(1), "es_1");
    EXPECT_EQ(manager->GetImageByID(2), "");
    EXPECT_EQ(manager->GetImageByID(-1), "");

    // No bundle for the active language: nothing to offer, nothing enabled.
    Json noSpanish = {{"Countries", {Fx::Bundle(0, 0, "English", "logo_en", "LevelConfig_ES")}}};
    manager.reset();
    manager = Make(Texts(), noSpanish);
    EXPECT_EQ(manager->GetCountryData(), nullptr);
    EXPECT_FALSE(manager->IsGuideEnabled());
    EXPECT_EQ(manager->GetImageByID(0), "");
}

TEST(LanguageTextIds, MatchTheirKeys) {
    EXPECT_STREQ(LanguageManager::textKeyArr[0], "main_1");
    EXPECT_STREQ(LanguageManager::textKeyArr[17], "level_5");
    EXPECT_STREQ(LanguageManager::textKeyArr[54], "task_8");
    EXPECT_STREQ(LanguageManager::textKeyArr[58], "task_9");
    EXPECT_STREQ(LanguageManager::textKeyArr[66], "task_17");
    EXPECT_STREQ(LanguageManager::textKeyArr[84], "theme_1");
    EXPECT_STREQ(LanguageManager::textKeyArr[49], LanguageManager::textKeyArr[86]);
}

} // namespace
} // namespace Quenbrook
