#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"
#include "game/faith/FaithContentCheck.h"
#include "game/faith/FaithDataConfig.h"
#include "game/foundation/content/ContentValidator.h"
#include "tests/support/DriverProcess.h"

namespace Quenbrook {
namespace {

using Json = nlohmann::json;

Json ShippedConfig(const std::string& name) {
    std::ifstream in(std::string(QUEN_SOURCE_DIR) + "/content/config/" + name + ".json");
    return Json::parse(in);
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) {
        all += line + "\n";
    }
    return all;
}

TEST(FaithContentTest, TheShippedContentKeepsEveryFaithRule) {
    ContentValidator validator(std::string(QUEN_SOURCE_DIR) + "/content");
    validator.AddCheck(CheckFaithContent);
    const ContentReport report = validator.Validate();
    EXPECT_TRUE(report.Ok()) << Joined(report.faults);

    std::vector<std::string> faults;
    const std::optional<FaithDataConfig> config =
        FaithDataConfig::Parse(ShippedConfig("FaithDataConfig"), faults);
    ASSERT_TRUE(config) << Joined(faults);
    EXPECT_EQ(config->FaithLevelList.size(), 8u);
    EXPECT_EQ(config->LuckyCardList.front().Desc, "La creación (Génesis 1–2)");
}

TEST(FaithContentTest, ABrokenRuleRefusesTheWholeConfigurationAndNamesTheRule) {
    struct Case {
        const char* rule; // a part of the fault it must give
        std::function<void(Json&)> breakIt;
    };
    const std::vector<Case> cases = {
        {"has 7 levels, not 8", [](Json& c) { c["FaithLevelList"].erase(7); }},
        {"FaithLevelList entry 3 Faith\" is 0", [](Json& c) { c["FaithLevelList"][2]["Faith"] = 0; }},
        {"\"PopNumFaith\" is 11 with \"PopNumMax\" 10", [](Json& c) { c["PopNumFaith"] = 11; }},
        {"\"PopNumFaith\" is 0", [](Json& c) { c["PopNumFaith"] = 0; }},
        {"\"PopFaithMax\" is -1", [](Json& c) { c["PopFaithMax"] = -1; }},
        {"missing field \"LevelFaithNum\"", [](Json& c) { c.erase("LevelFaithNum"); }},
        {"\"LevelFaithNum\" is a string", [](Json& c) { c["LevelFaithNum"] = "5"; }},
        {"\"FaithBox.RandomCoinList\" is an empty list",
         [](Json& c) { c["FaithBox"]["RandomCoinList"] = Json::array(); }},
        {"RandomCoinList\" entry 2 is not a positive",
         [](Json& c) { c["FaithBox"]["RandomCoinList"][1] = 0; }},
        {"not a prop of 1001, 1002 or 1004",
         [](Json& c) { c["FaithBox"]["RandomPropList"][0]["ID"] = 1003; }},
        {"has 11 cards, not 12", [](Json& c) { c["LuckyCardList"].erase(11); }},
        {"entry 2 ID\" is 5003, not 5002",
         [](Json& c) { std::swap(c["LuckyCardList"][1], c["LuckyCardList"][2]); }},
        {"entry 4 Probit\" is 0, outside 1 to 100", [](Json& c) { c["LuckyCardList"][3]["Probit"] = 0; }},
        {"entry 1 Probit\" is 101", [](Json& c) { c["LuckyCardList"][0]["Probit"] = 101; }},
        {"entry 5 Desc\" is empty", [](Json& c) { c["LuckyCardList"][4]["Desc"] = ""; }},
        {"SignInList\" has 6 days, not 7", [](Json& c) { c["FaithTask"]["SignInList"].erase(6); }},
        {"FaithTask.BindFacebook\" is 0", [](Json& c) { c["FaithTask"]["BindFacebook"] = 0; }},
        {"\"FaithTask.OnlineList\" is an empty list",
         [](Json& c) { c["FaithTask"]["OnlineList"] = Json::array(); }},
        {"OnlineList\" does not rise", [](Json& c) { c["FaithTask"]["OnlineList"][1]["Condition"] = 5; }},
        {"AccumulateChapterList\" does not rise",
         [](Json& c) { c["FaithTask"]["AccumulateChapterList"][2]["Condition"] = 1; }},
        {"AccumulatePropList entry 1 Reward\" is 0",
         [](Json& c) { c["FaithTask"]["AccumulatePropList"][0]["Reward"] = 0; }},
        {"is a array, not an object", [](Json& c) { c = Json::array(); }},
    };
    for (const Case& c : cases) {
        Json config = ShippedConfig("FaithDataConfig");
        c.breakIt(config);
        std::vector<std::string> faults;
        EXPECT_FALSE(FaithDataConfig::Parse(config, faults)) << c.rule;
        ASSERT_FALSE(faults.empty()) << c.rule;
        EXPECT_NE(Joined(faults).find(c.rule), std::string::npos) << c.rule << " in\n" << Joined(faults);
        EXPECT_EQ(faults.front().rfind("config/FaithDataConfig.json: ", 0), 0u) << faults.front();
    }
    // Prop tiers need not rise: each tier counts its uses from zero.
    Json config = ShippedConfig("FaithDataConfig");
    config["FaithTask"]["AccumulatePropList"][1]["Condition"] = 1;
    std::vector<std::string> faults;
    EXPECT_TRUE(FaithDataConfig::Parse(config, faults)) << Joined(faults);
}

TEST(FaithContentTest, TheValidatorWantsTheGuideFiguresThirtyLinesInSpanishAndEnglish) {
    std::map<std::string, Json> configs{{"FaithDataConfig", ShippedConfig("FaithDataConfig")},
                                        {"LanguageTextConfig", ShippedConfig("LanguageTextConfig")}};
    std::vector<std::string> faults;
    CheckFaithContent(configs, faults);
    EXPECT_TRUE(faults.empty()) << Joined(faults);

    for (Json& entry : configs["LanguageTextConfig"]["Texts"]) {
        if (entry["Key"] == "common_dialog_7") {
            entry["EN"] = "";
        }
        if (entry["Key"] == "common_dialog_30") {
            entry.erase("ES");
        }
    }
    configs.erase("FaithDataConfig");
    CheckFaithContent(configs, faults);
    EXPECT_EQ(
        faults,
        (std::vector<std::string>{
            "config/FaithDataConfig.json: missing, so the faith progression is off",
            "config/LanguageTextConfig.json: the guide figure's line \"common_dialog_7\" has no EN text",
            "config/LanguageTextConfig.json: the guide figure's line \"common_dialog_30\" has no ES text",
        }));
}

TEST(FaithContentTest, AShippedAssetThatBreaksARuleIsRefusedWithOneLogLine) {
    const auto dir = Testing::FreshTempDir("faith-content");
    std::filesystem::create_directories(dir / "config");
    Json config = ShippedConfig("FaithDataConfig");
    config["PopNumFaith"] = 20;
    config["LuckyCardList"][0]["Probit"] = 0;
    std::ofstream(dir / "config" / "FaithDataConfig.json") << config.dump();
    std::vector<std::string> lines;
    const int sink = Log::AddSink([&lines](const std::string& line) { lines.push_back(line); });
    AssetStore assets(dir, dir / "persistent");
    EXPECT_FALSE(FaithDataConfig::Load(assets));
    Log::RemoveSink(sink);
    ASSERT_EQ(lines.size(), 1u) << Joined(lines);
    EXPECT_NE(lines[0].find("config/FaithDataConfig.json: \"PopNumFaith\" is 20"), std::string::npos)
        << lines[0];
    EXPECT_NE(lines[0].find("2 broken rules"), std::string::npos) << lines[0];
}

} // namespace
} // namespace Quenbrook
