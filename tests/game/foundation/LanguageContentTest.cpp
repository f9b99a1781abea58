#include "game/foundation/text/LanguageManager.h"

#include <gtest/gtest.h>

#include "engine/assets/AssetStore.h"
#include "engine/platform/Platform.h"
#include "engine/store/MemorySettingsStore.h"

namespace Quenbrook {
namespace {

// Keys the game looks up by name rather than by text id.
const std::vector<std::string>& NamedKeys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> list = {"item_1",       "item_2",         "wheel_1",       "wheel_2",
                                         "wheel_3",      "wheel_4",        "con_err",       "network_1",
                                         "retry",        "extra_life",     "skip",          "get",
                                         "home",         "newgame",        "online_1",      "online_2",
                                         "online_3",     "online_4",       "rewardvideo_5", "rewardvideo_6",
                                         "down_5",       "down_6",         "down_7",        "collect_6",
                                         "apple_dialog", "chicken_dialog", "cross_dialog",  "faith_task_1",
                                         "faith_task_4", "faith_task_4_1", "faith_task_5",  "faith_task_5_1",
                                         "faith_task_6", "faith_task_6_1", "faith_task_7",  "faith_task_7_1"};
        for (int n = 1; n <= 30; ++n) {
            list.push_back("common_dialog_" + std::to_string(n));
        }
        return list;
    }();
    return keys;
}

struct LanguageShippedTexts : ::testing::Test {
    AssetStore assets{QUEN_SOURCE_DIR "/content", ""};
    MemorySettingsStore store;
    Platform platform{[](const std::vector<std::string>&) { return true; }};
    LanguageManager manager{assets, store, platform};

    // The text of key in one language, or "????" when that language lacks it.
    std::string Text(const std::string& code, const std::string& key) {
        for (const CountryText& language : manager.TextConfig().CountryTextList) {
            if (language.AbKey == code) {
                for (const CountryTextItem& item : language.CountryTextItemList) {
                    if (item.Key == key) {
                        return item.Text;
                    }
                }
            }
        }
        return "????";
    }
};

TEST_F(LanguageShippedTexts, EveryKeyHasSpanishAndEnglish) {
    std::vector<std::string> keys(LanguageManager::textKeyArr.begin(), LanguageManager::textKeyArr.end());
    keys.insert(keys.end(), NamedKeys().begin(), NamedKeys().end());
    for (const std::string& key : keys) {
        for (const char* code : {"ES", "EN"}) {
            std::string text = Text(code, key);
            EXPECT_FALSE(text.empty() || text == "????") << code << " " << key;
        }
        // Spanish must really be translated, not borrowed from English, except where
        // the word is the same in both.
        if (key != "achivement_6") {
            EXPECT_NE(Text("ES", key), Text("EN", key)) << key;
        }
    }
}

TEST_F(LanguageShippedTexts, PlaceholdersTheGameFillsInAreKept) {
    struct Case {
        std::string key;
        std::string mark;
    };
    std::vector<Case> cases = {
        {"complete_9", "20"},      {"rewardvideo_3", "25"},   {"online_3", " X "},
        {"collect_6", " X"},       {"task_5", " X"},          {"achivement_9", " X"},
        {"faith_task_5_1", " X "}, {"faith_task_6_1", " X "}, {"faith_task_7_1", " X "}};
    for (int id = 58; id <= 66; ++id) {
        cases.push_back({LanguageManager::textKeyArr[static_cast<size_t>(id)], " X"});
    }
    for (const Case& c : cases) {
        for (const char* code : {"ES", "EN"}) {
            EXPECT_NE(Text(code, c.key).find(c.mark), std::string::npos) << code << " " << c.key;
        }
    }
    // Texts followed directly by a number keep their space.
    EXPECT_EQ(Text("ES", "main_1"), "Nivel ");
    EXPECT_EQ(Text("ES", "collect_2"), "Capítulo ");
}

TEST_F(LanguageShippedTexts, FallbackTextsTheGameQuotesStandAsEnglish) {
    EXPECT_EQ(Text("EN", "faith_task_4"), "Bind to Facebook");
    EXPECT_EQ(Text("EN", "faith_task_5_1"), "Cumulative online time X minutes");
    EXPECT_EQ(Text("EN", "faith_task_7"), "Accumulative use of props");
}

TEST_F(LanguageShippedTexts, TheGameStartsInSpanish) {
    manager.Start();
    EXPECT_EQ(manager.GetTextById(17), "Pregunta");
    EXPECT_EQ(manager.GetTextById(0), "Nivel ");
    ASSERT_NE(manager.GetCountryData(), nullptr);
    EXPECT_EQ(manager.GetCountryData()->LevelWordData, "LevelConfig_ES");
}

} // namespace
} // namespace Quenbrook
