#include "game/foundation/content/InfiniteContent.h"
#include "game/foundation/content/InfiniteRules.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"
#include "game/foundation/content/ContentValidator.h"
#include "tests/game/foundation/ContentFixture.h"

namespace Quenbrook {
namespace {

using nlohmann::json;
namespace Fx = ContentFixture;

const char* const kBankFile = "config/InfiniteLevelConfig_ES.json";

// A bank of `perBlock` statements a difficulty, ids 1, 2, 3 ... through it, every second one
// true, each with a reference that reads.
json Bank(size_t perBlock) {
    json blocks = json::array();
    int id = 1;
    for (int d = 1; d <= 5; ++d) {
        json list = json::array();
        for (size_t i = 0; i < perBlock; ++i, ++id) {
            list.push_back({{"ID", id},
                            {"Difficult", d},
                            {"Tips", "Afirmación número " + std::to_string(id)},
                            {"Answer", i % 2 == 0 ? "TRUE" : "FALSE"},
                            {"Ref", "Génesis 1:" + std::to_string(id)}});
        }
        blocks.push_back({{"Difficult", d}, {"LevelList", list}});
    }
    return {{"LevelDifficultList", blocks}};
}

json& Statement(json& bank, int block, int index) {
    return bank["LevelDifficultList"][static_cast<size_t>(block)]["LevelList"][static_cast<size_t>(index)];
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

TEST(InfiniteContent, TheSmallestBankTheGameCanClimbReads) {
    json bank = Bank(7);
    for (int block = 0; block < 5; ++block) {
        auto& list = bank["LevelDifficultList"][static_cast<size_t>(block)]["LevelList"];
        list.erase(list.begin() + static_cast<long>(InfiniteContent::FewestStatements(block + 1)),
                   list.end());
    }
    // Renumber so the ids stay consecutive.
    int id = 1;
    for (auto& block : bank["LevelDifficultList"]) {
        for (auto& statement : block["LevelList"]) {
            statement["ID"] = id++;
        }
    }
    Parsed<InfiniteLevelConfig> parsed = InfiniteContent::ParseInfiniteLevelConfig(bank, kBankFile);
    EXPECT_TRUE(parsed.Ok()) << Joined(parsed.Faults);
    ASSERT_EQ(parsed.Value.LevelDifficultList.size(), 5u);
    EXPECT_EQ(parsed.Value.LevelDifficultList[4].LevelList.size(), 7u);
    EXPECT_TRUE(parsed.Value.LevelDifficultList[0].LevelList[0].IsTrue());
}

TEST(InfiniteContent, EachBrokenShapeRuleIsRefusedWithFileAndRule) {
    struct Case {
        const char* what;
        std::function<void(json&)> breakIt;
        const char* fault;
    };
    const std::vector<Case> cases = {
        {"four blocks", [](json& b) { b["LevelDifficultList"].erase(4); }, "4 difficulty blocks"},
        {"blocks out of order",
         [](json& b) { std::swap(b["LevelDifficultList"][0], b["LevelDifficultList"][1]); },
         "block #0 is difficulty 2"},
        {"a small first block",
         [](json& b) {
             auto& list = b["LevelDifficultList"][0]["LevelList"];
             list.erase(list.begin() + 4, list.end());
         },
         "difficulty 1 holds 4 statements"},
        {"a gap in the ids", [](json& b) { Statement(b, 2, 3)["ID"] = 99; },
         "record ID 99: ids must rise by one"},
        {"an id used twice", [](json& b) { Statement(b, 1, 0)["ID"] = 8; }, "the id is used twice"},
        {"a statement without text", [](json& b) { Statement(b, 0, 0).erase("Tips"); }, "record ID 1"},
        {"no list",
         [](json& b) {
             b = json{{"Levels", 1}};
         },
         "\"LevelDifficultList\" is missing"},
    };
    for (const Case& c : cases) {
        json bank = Bank(8);
        c.breakIt(bank);
        Parsed<InfiniteLevelConfig> parsed = InfiniteContent::ParseInfiniteLevelConfig(bank, kBankFile);
        EXPECT_NE(Joined(parsed.Faults).find(c.fault), std::string::npos) << c.what << ":\n"
                                                                          << Joined(parsed.Faults);
        EXPECT_NE(Joined(parsed.Faults).find(kBankFile), std::string::npos) << c.what;
    }
}

TEST(InfiniteContent, AMissingUnreadableOrMisshapenBankIsRefusedWithOneLineNamingIt) {
    Fx::TempDir dir{"infinite-bank"};
    json shapeless = Bank(8);
    shapeless["LevelDifficultList"].erase(0);
    Fx::WriteText(dir.path / "config/Broken.json", "{\"LevelDifficultList\": [");
    Fx::WriteText(dir.path / "config/Shapeless.json", shapeless.dump());
    Fx::WriteText(dir.path / "config/Good.json", Bank(8).dump());
    AssetStore assets(dir.path, dir.path / "data");
    std::vector<std::string> lines;
    const int sink = Log::AddSink([&lines](const std::string& line) { lines.push_back(line); });
    struct Case {
        const char* name;
        const char* says;
    };
    for (const Case& c : {Case{"Missing", "config/Missing.json is missing or not JSON"},
                          Case{"Broken", "config/Broken.json is missing or not JSON"},
                          Case{"Shapeless", "4 difficulty blocks"}}) {
        lines.clear();
        EXPECT_EQ(InfiniteContent::LoadInfiniteLevelConfig(assets, c.name), nullptr) << c.name;
        int ours = 0;
        for (const std::string& line : lines) {
            ours += line.starts_with("[InfiniteManager]") ? 1 : 0;
            if (line.starts_with("[InfiniteManager]")) {
                EXPECT_NE(line.find(c.says), std::string::npos) << line;
            }
        }
        EXPECT_EQ(ours, 1) << c.name << ":\n" << Joined(lines);
    }
    Log::RemoveSink(sink);
    EXPECT_NE(InfiniteContent::LoadInfiniteLevelConfig(assets, "Good"), nullptr);
}

TEST(InfiniteRules, AShippedBankKeepsItsBalanceIdsAnswersTextsAndReferences) {
    struct Case {
        const char* what;
        std::function<void(json&)> breakIt;
        const char* fault;
    };
    const std::vector<Case> cases = {
        {"a lower-case answer", [](json& b) { Statement(b, 0, 0)["Answer"] = "true"; },
         "record ID 1: Answer is \"true\""},
        {"a short block",
         [](json& b) {
             auto& list = b["LevelDifficultList"][4]["LevelList"];
             list.erase(list.end() - 1);
         },
         "difficulty 5: 39 statements"},
        {"too many true",
         [](json& b) {
             for (int i = 1; i < 20; i += 2) {
                 Statement(b, 1, i)["Answer"] = "TRUE";
             }
         },
         "difficulty 2: 30 of 40 statements are true"},
        {"ids from 0", [](json& b) { Statement(b, 0, 0)["ID"] = 0; }, "record ID 0: ids run 1, 2, 3"},
        {"a statement twice", [](json& b) { Statement(b, 3, 5)["Tips"] = "Afirmación número 3"; },
         "the same statement as record ID 3"},
        {"a long statement", [](json& b) { Statement(b, 2, 0)["Tips"] = std::string(111, 'a'); },
         "111 characters"},
        {"a reference that does not read", [](json& b) { Statement(b, 2, 1)["Ref"] = "Hechos"; }, "Ref:"},
        {"a record in the wrong block", [](json& b) { Statement(b, 2, 2)["Difficult"] = 4; },
         "Difficult is 4 in the block of difficulty 3"},
    };
    {
        json bank = Bank(40);
        Parsed<InfiniteLevelConfig> parsed = InfiniteContent::ParseInfiniteLevelConfig(bank, kBankFile);
        std::vector<std::string> faults;
        InfiniteRules::CheckStatements(kBankFile, parsed.Value, faults);
        EXPECT_TRUE(faults.empty()) << Joined(faults);
    }
    for (const Case& c : cases) {
        json bank = Bank(40);
        c.breakIt(bank);
        Parsed<InfiniteLevelConfig> parsed = InfiniteContent::ParseInfiniteLevelConfig(bank, kBankFile);
        std::vector<std::string> faults = parsed.Faults;
        InfiniteRules::CheckStatements(kBankFile, parsed.Value, faults);
        EXPECT_NE(Joined(faults).find(c.fault), std::string::npos) << c.what << ":\n" << Joined(faults);
    }
}

TEST(InfiniteRules, TheValidatorChecksTheBankTheSpanishBundleNamesAndCountsIt) {
    Fx::TempDir dir{"infinite-content"};
    const char* svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\"/>";
    Fx::WriteText(dir.path / "pictures/logo_es.svg", svg);
    Fx::WriteText(dir.path / "pictures/LevelImages/arca.png", "png");
    Fx::WriteText(dir.path / "pictures/Chapters/chapter_01.svg", svg);
    Fx::CopyShippedTaskConfigs(dir.path);
    Fx::WriteText(dir.path / "config/LevelConfig_ES.json", Fx::ValidLevelList().dump());
    json bundle = Fx::Bundle(1, 3, "Spanish", "logo_es", "LevelConfig_ES");
    bundle["InfiniteEnabled"] = true;
    bundle["InfiniteConfigData"] = "InfiniteLevelConfig_ES";
    Fx::WriteText(dir.path / "config/Countries.json", json{{"Countries", {bundle}}}.dump());
    json bank = Bank(40);
    Fx::WriteText(dir.path / kBankFile, bank.dump());
    ContentReport report = ContentValidator(dir.path).Validate();
    EXPECT_TRUE(report.Ok()) << Joined(report.faults);
    EXPECT_EQ(report.infinite, 200);

    Statement(bank, 4, 0)["Answer"] = "Sí";
    Fx::WriteText(dir.path / kBankFile, bank.dump());
    report = ContentValidator(dir.path).Validate();
    EXPECT_NE(Joined(report.faults).find(std::string(kBankFile) + ": difficulty 5: record ID 161: Answer"),
              std::string::npos)
        << Joined(report.faults);
}

} // namespace
} // namespace Quenbrook
