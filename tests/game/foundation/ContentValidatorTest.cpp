#include "game/foundation/content/ContentValidator.h"

#include <gtest/gtest.h>

#include "tests/game/foundation/ContentFixture.h"

#include <algorithm>
#include <functional>

namespace Quenbrook {
namespace {

using nlohmann::json;
namespace Fx = ContentFixture;

const char* const kSvg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\"/>";

// A content folder with a Spanish bundle pointing at LevelConfig_ES, the pictures it names and
// its chapter's picture.
struct ContentFolder {
    Fx::TempDir dir{"content"};
    json levels = Fx::ValidLevelList();
    json countries = {{"Countries", {Fx::Bundle(1, 3, "Spanish", "logo_es", "LevelConfig_ES")}}};

    ContentFolder() {
        Fx::WriteText(dir.path / "pictures/logo_es.svg", kSvg);
        Fx::WriteText(dir.path / "pictures/LevelImages/arca.png", "png");
        Fx::WriteText(dir.path / "pictures/Chapters/chapter_01.svg", kSvg);
        Fx::CopyShippedTaskConfigs(dir.path);
    }

    ContentReport Validate(const std::string& levelText = "") {
        Write(levelText);
        return ContentValidator(dir.path).Validate();
    }
    ContentReport Validate(std::vector<FontChain> fonts) {
        Write("");
        return ContentValidator(dir.path, std::move(fonts)).Validate();
    }
    void Write(const std::string& levelText) {
        Fx::WriteText(dir.path / "config/LevelConfig_ES.json",
                      levelText.empty() ? levels.dump(2) : levelText);
        Fx::WriteText(dir.path / "config/Countries.json", countries.dump(2));
    }
};

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

json& Record(ContentFolder& folder, int index) {
    return folder.levels["LevelList"][static_cast<size_t>(index)];
}

TEST(ContentValidator, AcceptsAValidFolderAndCountsItsList) {
    ContentFolder folder;
    // Edges the text rules let pass: every reference form, a name that only begins like an
    // answer, the right answer the longest in 4 of 12 questions (33 %).
    Record(folder, 0)["Ref"] = "1 Juan 3:16";
    Record(folder, 1)["Ref"] = "Judas 1:9";
    Record(folder, 2)["Ref"] = "Salmos 119:1-8";
    Record(folder, 3)["Tips"] = "¿Quién es Noemí?";
    Record(folder, 3)["Answer"] = {"Noé", "Rut", "Ana", "Lea"};
    for (int i : {4, 5, 6}) {
        Record(folder, i)["Answer"][0] = "Sí, de veras " + std::to_string(i);
    }
    Fx::WriteText(folder.dir.path / "config/GameSettings.json",
                  R"({"ShareBgArray": ["Chapters/chapter_01"]})");
    ContentReport report = folder.Validate();
    EXPECT_TRUE(report.Ok()) << Joined(report.faults);
    EXPECT_EQ(report.levelList, "LevelConfig_ES");
    EXPECT_EQ(report.counts.chapters, 1);
    EXPECT_EQ(report.counts.questions, 12);
    EXPECT_EQ(report.counts.pictures, 2);
}

TEST(ContentValidator, CountsTheSpanishListWhenAnotherBundleComesFirst) {
    ContentFolder folder;
    // Two chapters, every question with a picture: neither count is the Spanish list's.
    json english = Fx::ValidLevelList();
    const json second = Fx::ValidLevelList();
    for (json record : second["LevelList"]) {
        record["Chapter"] = 2;
        record["ID"] = record["ID"].get<int>() + 12;
        record["Tips"] = "Question " + std::to_string(record["ID"].get<int>());
        english["LevelList"].push_back(record);
    }
    for (json& record : english["LevelList"]) {
        record["ImageTips"] = "arca";
    }
    Fx::WriteText(folder.dir.path / "config/LevelConfig_AA.json", english.dump());
    Fx::WriteText(folder.dir.path / "pictures/Chapters/chapter_02.svg", kSvg);
    Fx::WriteText(folder.dir.path / "pictures/logo_en.svg", kSvg);
    folder.countries["Countries"].insert(folder.countries["Countries"].begin(),
                                         Fx::Bundle(0, 0, "English", "logo_en", "LevelConfig_AA"));
    ContentReport report = folder.Validate();
    EXPECT_TRUE(report.Ok()) << Joined(report.faults);
    EXPECT_EQ(report.levelList, "LevelConfig_ES");
    EXPECT_EQ(report.counts.chapters, 1);
    EXPECT_EQ(report.counts.pictures, 2);
}

struct FaultCase {
    const char* name;
    std::function<void(ContentFolder&)> breakIt;
    // All three must appear in one fault line.
    const char* file;
    const char* record;
    const char* rule;
    const char* rawLevelText = "";
};

void AppendChapter(ContentFolder& folder, int chapter, int level, int levels) {
    int id = static_cast<int>(folder.levels["LevelList"].size());
    for (int l = level; l < level + levels; ++l) {
        for (int order = 1; order <= 3; ++order) {
            json record = Record(folder, 0);
            record["ID"] = id++;
            record["Chapter"] = chapter;
            record["Level"] = l;
            record["Order"] = order;
            folder.levels["LevelList"].push_back(record);
        }
    }
}

const char* const kList = "config/LevelConfig_ES.json";
const char* const kCountries = "config/Countries.json";

TEST(ContentValidator, ReportsEachBrokenRuleWithFileRecordAndRule) {
    const FaultCase cases[] = {
        {"missing order", [](ContentFolder& f) { f.levels["LevelList"].erase(4); }, kList,
         "record ID 5:", "Order 3 where level 1-2 expects order 2"},
        {"short last level", [](ContentFolder& f) { f.levels["LevelList"].erase(11); }, kList,
         "record ID 10:", "level 1-4 has 2 questions"},
        {"fifth level", [](ContentFolder& f) { AppendChapter(f, 1, 5, 1); }, kList,
         "record ID 12:", "Level 5 is outside 1..4"},
        {"three-level chapter",
         [](ContentFolder& f) {
             json& list = f.levels["LevelList"];
             list.erase(list.begin() + 9, list.end());
             AppendChapter(f, 2, 1, 4);
         },
         kList, "record ID 8:", "chapter 1 has 3 levels"},
        {"chapter gap", [](ContentFolder& f) { AppendChapter(f, 3, 1, 4); }, kList,
         "record ID 12:", "Chapter 3 where chapters 1, 2, 3 without gaps expect chapter 2"},
        {"duplicate id", [](ContentFolder& f) { Record(f, 3)["ID"] = 2; }, kList,
         "record ID 2:", "duplicate ID (also record #2)"},
        {"id out of play order", [](ContentFolder& f) { Record(f, 11)["ID"] = 20; }, kList,
         "record ID 20:", "should have ID 11"},
        {"one answer", [](ContentFolder& f) { Record(f, 0)["Answer"] = {"Noé"}; }, kList,
         "record ID 0:", "1 answers; the answer board holds 2 to 4"}, // refused as the game refuses it
        {"three answers",
         [](ContentFolder& f) {
             Record(f, 8)["Answer"] = {"Noé", "Sem", "Cam"};
         },
         kList, "record ID 8:", "3 answers; a question needs exactly 4"},
        {"five answers",
         [](ContentFolder& f) {
             Record(f, 0)["Answer"] = {"a", "b", "c", "d", "e"};
         },
         kList, "record ID 0:", "5 answers"},
        {"duplicate answers",
         [](ContentFolder& f) {
             Record(f, 1)["Answer"] = {"Noé", "David", "Noé", "Sem"};
         },
         kList, "record ID 1:", "duplicate answer 'Noé'"},
        {"empty tips", [](ContentFolder& f) { Record(f, 6)["Tips"] = ""; }, kList,
         "record ID 6:", "empty Tips"},
        {"empty answer", [](ContentFolder& f) { Record(f, 6)["Answer"][1] = ""; }, kList,
         "record ID 6:", "empty Answer entry 1"},
        {"empty ref", [](ContentFolder& f) { Record(f, 2)["Ref"] = ""; }, kList, "record ID 2:", "empty Ref"},
        {"missing picture", [](ContentFolder& f) { Record(f, 5)["ImageTips"] = "nube"; }, kList,
         "record ID 5:", "ImageTips picture 'nube' not found"},
        {"picture name leaving its folder",
         [](ContentFolder& f) { Record(f, 5)["ImageTips"] = "../logo_es"; }, kList,
         "record ID 5:", "ImageTips picture '../logo_es' not found"},
        {"same question in other case, accents and punctuation",
         [](ContentFolder& f) { Record(f, 9)["Tips"] = "¿PREGÚNTA,   3?"; }, kList,
         "record ID 9:", "the same question as record ID 3"},
        {"book outside the canon", [](ContentFolder& f) { Record(f, 4)["Ref"] = "Genesis 6:14"; }, kList,
         "record ID 4:", "Ref 'Genesis 6:14' names no book of the canon"},
        {"apocryphal book", [](ContentFolder& f) { Record(f, 4)["Ref"] = "Tobías 1:3"; }, kList,
         "record ID 4:", "names no book of the canon"},
        {"ref without a verse", [](ContentFolder& f) { Record(f, 4)["Ref"] = "Judas 9"; }, kList,
         "record ID 4:", "Ref 'Judas 9' does not read as 'Libro C:V'"},
        {"ref across chapters", [](ContentFolder& f) { Record(f, 4)["Ref"] = "Éxodo 7:14-12:30"; }, kList,
         "record ID 4:", "Ref 'Éxodo 7:14-12:30' spans chapters"},
        {"chapter zero", [](ContentFolder& f) { Record(f, 4)["Ref"] = "Mateo 0:3"; }, kList,
         "record ID 4:", "numbers chapters and verses from 1"},
        {"verse zero", [](ContentFolder& f) { Record(f, 4)["Ref"] = "Mateo 5:0"; }, kList,
         "record ID 4:", "numbers chapters and verses from 1"},
        {"falling verse range", [](ContentFolder& f) { Record(f, 4)["Ref"] = "Salmos 23:4-2"; }, kList,
         "record ID 4:", "verse range that does not rise"},
        {"one-verse range", [](ContentFolder& f) { Record(f, 4)["Ref"] = "Salmos 23:4-4"; }, kList,
         "record ID 4:", "verse range that does not rise"},
        {"right answer in its question",
         [](ContentFolder& f) {
             Record(f, 10)["Tips"] = "¿Construyó NOÉ el arca?";
             Record(f, 10)["Answer"] = {"Noé", "Sem", "Cam", "Jafet"};
         },
         kList, "record ID 10:", "answer 'Noé' stands in its own question"},
        {"wrong phrase in its question",
         [](ContentFolder& f) { Record(f, 10)["Tips"] = "¿Dijo «tal vez» el profeta?"; }, kList,
         "record ID 10:", "answer 'Tal vez' stands in its own question"},
        {"right answer longest too often",
         [](ContentFolder& f) {
             for (int i : {0, 2, 4, 6, 8}) {
                 Record(f, i)["Answer"][0] = "Sí, de veras";
             }
         },
         kList, "", "the right answer is the longest in 5 of 12 questions (41.7 %); at most 35 %"},
        {"too few pictures", [](ContentFolder& f) { Record(f, 7)["ImageTips"] = ""; }, kList, "",
         "1 of 12 questions show a picture; at least one in 8 must (2 here)"},
        {"chapter without its picture", [](ContentFolder& f) { AppendChapter(f, 2, 1, 4); }, kList,
         "record ID 12:", "chapter 2 has no picture pictures/Chapters/chapter_02.svg"},
        {"chapter from 100 on", [](ContentFolder& f) { AppendChapter(f, 100, 1, 4); }, kList,
         "record ID 12:", "chapter 100 has no picture pictures/Chapters/chapter_100.svg"},
        {"missing share picture",
         [](ContentFolder& f) {
             Fx::WriteText(f.dir.path / "config/GameSettings.json",
                           R"({"ShareBgArray": ["Chapters/chapter_01", "Chapters/chapter_02"]})");
         },
         "config/GameSettings.json", "ShareBgArray entry 1", "picture \"Chapters/chapter_02\" not found"},
        {"character no font draws", [](ContentFolder& f) { Record(f, 3)["Answer"][2] = "Quizá \U0010FFFD"; },
         kList, "/LevelList/3/Answer/2:", "character U+10FFFD"},
        {"deadline out of range",
         [](ContentFolder& f) {
             Fx::WriteText(f.dir.path / "config/GameSettings.json", R"({"Deadline": 0, "PropHintCost": 5})");
         },
         "config/GameSettings.json", "field \"Deadline\" is 0", "outside (0, 3600] seconds"},
        {"negative prop cost",
         [](ContentFolder& f) {
             Fx::WriteText(f.dir.path / "config/GameSettings.json", R"({"PropTimeCost": -2147483648})");
         },
         "config/GameSettings.json", "field \"PropTimeCost\" is -2147483648", "outside 0 to 100000"},
        {"missing field", [](ContentFolder& f) { Record(f, 2).erase("Tips"); }, kList,
         "record ID 2:", "missing field \"Tips\""},
        {"wrong type", [](ContentFolder& f) { Record(f, 3)["Chapter"] = "1"; }, kList,
         "record ID 3:", "field \"Chapter\" is a string, not an integer"},
        {"record without id", [](ContentFolder& f) { Record(f, 4) = 17; }, kList,
         "record #4:", "not an object"},
        {"malformed json", [](ContentFolder&) {}, kList, ":3:", "syntax error",
         "{\n  \"LevelList\": [\n    {\"ID\": 0,, \"Chapter\": 1}\n  ]\n}\n"},
        {"unknown language", [](ContentFolder& f) { f.countries["Countries"][0]["CountryType"] = 42; },
         kCountries, "record ID 1:", "CountryType\" is 42, which names no language"},
        {"missing logo", [](ContentFolder& f) { f.countries["Countries"][0]["LOGOImage"] = "logo_xx"; },
         kCountries, "record ID 1:", "LOGOImage picture 'logo_xx' not found"},
        {"missing bundle picture", [](ContentFolder& f) { f.countries["Countries"][0]["AllImage"] = {"x"}; },
         kCountries, "record ID 1:", "AllImage entry 0 picture 'x' not found"},
        {"missing level list",
         [](ContentFolder& f) { f.countries["Countries"][0]["LevelWordData"] = "LevelWords_FR"; }, kCountries,
         "record ID 1:", "LevelWordData 'LevelWords_FR' names no configuration asset"},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        ContentFolder folder;
        c.breakIt(folder);
        ContentReport report = folder.Validate(c.rawLevelText);
        bool found = false;
        for (const std::string& fault : report.faults) {
            found = found || (fault.starts_with(c.file) && fault.find(c.record) != std::string::npos &&
                              fault.find(c.rule) != std::string::npos);
        }
        EXPECT_TRUE(found) << "wanted " << c.file << " / " << c.record << " / " << c.rule << "; got:\n"
                           << Joined(report.faults);
    }
}

TEST(ContentValidator, MissingBundleFileIsAFault) {
    Fx::TempDir dir("content-empty");
    Fx::WriteText(dir.path / "config/LevelConfig_ES.json", Fx::ValidLevelList().dump());
    Fx::WriteText(dir.path / "pictures/LevelImages/arca.svg", kSvg);
    Fx::WriteText(dir.path / "pictures/Chapters/chapter_01.svg", kSvg);
    ContentReport report = ContentValidator(dir.path).Validate();
    EXPECT_EQ(report.faults,
              (std::vector<std::string>{"config/Countries.json: missing",
                                        "config/TaskConfig.json: missing (the daily tasks need it)",
                                        "config/TaskGiftConfig.json: missing (the daily tasks need it)"}));
    // With no bundle, the level list found by its name is still checked and counted.
    EXPECT_EQ(report.levelList, "LevelConfig_ES");
    EXPECT_EQ(report.counts.questions, 12);
}

TEST(ContentValidator, ChecksEveryTextAgainstEachStyleOfFont) {
    ContentFolder folder;
    Fx::WriteText(folder.dir.path / "config/LanguageTextConfig.json",
                  R"({"Texts": [{"Key": "end_1", "ES": "¡Hecho！", "EN": "Done"}]})");
    std::vector<FontChain> game = TextGlyphs::GameFonts(folder.dir.path);
    ASSERT_EQ(game.size(), 2u);
    ASSERT_EQ(game[1].fonts.size(), 2u) << "the bold font and the fallback";
    EXPECT_TRUE(folder.Validate(game).Ok());

    // Without the fallback, the fullwidth mark is missing from the bold font alone.
    std::vector<FontChain> noFallback = {game[0], {"bold", {game[1].fonts[0]}}};
    ContentReport report = folder.Validate(noFallback);
    EXPECT_EQ(Joined(report.faults),
              "config/LanguageTextConfig.json: /Texts/0/ES: character U+FF01 '！' has no "
              "glyph in the bold fonts (" +
                  game[1].fonts[0].filename().string() + ")\n");
}

// Six tiers that keep every rule of the shipped content, and the texts their dialog shows.
json ShippedTiers() {
    json tiers = json::array();
    const int ids[] = {2001, 1002, 1001};
    for (int i = 0; i < 6; ++i) {
        json goods = json::array();
        for (int j = 0; j <= std::min(i, 2); ++j) {
            goods.push_back({{"GoodsId", ids[j]}, {"GoodsNum", 10 * (i + 1) + j}, {"GoodsExtraNum", 0}});
        }
        tiers.push_back({{"OnlineTime", 120 * (i + 1)}, {"RewardGoods", goods}});
    }
    return {{"OnlineRewards", tiers}};
}

const char* const kOnlineTexts = R"({"Texts": [{"Key": "online_1", "ES": "Premios"},
    {"Key": "online_2", "ES": "Tiempo: "}, {"Key": "online_3", "ES": "Juega X minutos"},
    {"Key": "online_4", "ES": "Recoger"}]})";

TEST(ContentValidator, ChecksTheOnlineTiersAndTheirTexts) {
    struct Case {
        const char* name;
        std::function<void(json& tiers)> breakIt;
        const char* texts;
        const char* fault;
    };
    const Case cases[] = {
        {"valid", [](json&) {}, kOnlineTexts, ""},
        {"too few", [](json& t) { t["OnlineRewards"].erase(5); }, kOnlineTexts,
         "5 tiers; the game ships at least 6"},
        {"first too late", [](json& t) { t["OnlineRewards"][0]["OnlineTime"] = 200; }, kOnlineTexts,
         "the first tier takes 200 s"},
        {"not whole minutes", [](json& t) { t["OnlineRewards"][1]["OnlineTime"] = 250; }, kOnlineTexts,
         "tier 1: OnlineTime 250 is not a whole number of minutes"},
        {"last too late", [](json& t) { t["OnlineRewards"][5]["OnlineTime"] = 3660; }, kOnlineTexts,
         "the last tier takes 3660 s"},
        {"not rising", [](json& t) { t["OnlineRewards"][2]["OnlineTime"] = 240; }, kOnlineTexts,
         "tier 2: OnlineTime 240 does not rise above the tier before (240)"},
        {"unknown goods", [](json& t) { t["OnlineRewards"][0]["RewardGoods"][0]["GoodsId"] = 4001; },
         kOnlineTexts, "tier 0: goods 0: goods 4001 is not one a tier can pay"},
        {"goods twice", [](json& t) { t["OnlineRewards"][1]["RewardGoods"][1]["GoodsId"] = 2001; },
         kOnlineTexts, "tier 1: pays goods 2001 twice"},
        {"paying less", [](json& t) { t["OnlineRewards"][3]["RewardGoods"][0]["GoodsNum"] = 1; },
         kOnlineTexts, "tier 3: pays 84 in all, no more than the tier before (93)"},
        {"no amount", [](json& t) { t["OnlineRewards"][0]["RewardGoods"][0]["GoodsNum"] = 0; }, kOnlineTexts,
         "goods 2001 pays 0, not a positive amount"},
        {"no minutes mark", [](json&) {}, R"({"Texts": [{"Key": "online_1", "ES": "Premios"},
            {"Key": "online_2", "ES": "Tiempo: "}, {"Key": "online_3", "ES": "Juega minutos"},
            {"Key": "online_4", "ES": "Recoger"}]})",
         "text \"online_3\" lacks \" X \""},
        {"missing text", [](json&) {}, R"({"Texts": [{"Key": "online_1", "ES": "Premios"}]})",
         "text \"online_2\" has no ES text"},
    };
    for (const Case& c : cases) {
        ContentFolder folder;
        json tiers = ShippedTiers();
        c.breakIt(tiers);
        Fx::WriteText(folder.dir.path / "config/OnlineConfig.json", tiers.dump());
        Fx::WriteText(folder.dir.path / "config/LanguageTextConfig.json", c.texts);
        ContentReport report = folder.Validate();
        if (std::string(c.fault).empty()) {
            EXPECT_TRUE(report.Ok()) << Joined(report.faults);
            EXPECT_EQ(report.onlineTiers, 6);
            continue;
        }
        const std::string faults = Joined(report.faults);
        EXPECT_NE(faults.find(c.fault), std::string::npos) << c.name << ":\n" << faults;
        EXPECT_NE(faults.find("config/"), std::string::npos) << c.name;
    }
}

TEST(ShippedContent, PassesTheValidator) {
    ContentReport report = ContentValidator(QUEN_SOURCE_DIR "/content").Validate();
    EXPECT_TRUE(report.Ok()) << Joined(report.faults);
    EXPECT_GT(report.counts.questions, 0);
    EXPECT_GE(report.onlineTiers, 6);
}

} // namespace
} // namespace Quenbrook
