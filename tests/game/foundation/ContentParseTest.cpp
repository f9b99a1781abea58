#include "game/foundation/content/ContentParse.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <fmt/format.h>

#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"
#include "tests/game/foundation/ContentFixture.h"

namespace Quenbrook {
namespace {

namespace Fx = ContentFixture;

TEST(ContentParse, ReadsEveryFieldOfARecord) {
    nlohmann::json list = Fx::ValidLevelList();
    list["LevelList"][7]["Answer"] = {"Noé", "Moisés"};
    Parsed<LevelConfig> parsed = ParseLevelConfig(list, "L.json");
    ASSERT_TRUE(parsed.Ok());
    ASSERT_EQ(parsed.Value.LevelList.size(), 12u);
    const LevelItem& item = parsed.Value.LevelList[7];
    EXPECT_EQ(item.ID, 7);
    EXPECT_EQ(item.Chapter, 1);
    EXPECT_EQ(item.Level, 3);
    EXPECT_EQ(item.Order, 2);
    EXPECT_EQ(item.Tips, "Pregunta 7");
    EXPECT_EQ(item.Answer, (std::vector<std::string>{"Noé", "Moisés"}));
    EXPECT_EQ(item.Diamond, 2);
    EXPECT_EQ(item.ImageTips, "arca");
    EXPECT_EQ(item.Ref, "Génesis 6:14");

    nlohmann::json countries = {{"Countries", {Fx::Bundle(1, 3, "Spanish", "logo_es", "LevelConfig_ES")}}};
    countries["Countries"][0]["AllImage"] = {"a", "b"};
    countries["Countries"][0]["InfiniteEnabled"] = true;
    countries["Countries"][0]["NamesData"] = "Names_ES";
    Parsed<std::vector<Country>> bundles = ParseCountries(countries, "C.json");
    ASSERT_TRUE(bundles.Ok());
    ASSERT_EQ(bundles.Value.size(), 1u);
    const Country& spanish = bundles.Value[0];
    EXPECT_EQ(spanish.ID, 1);
    EXPECT_EQ(spanish.CountryType, CountryType::Spain);
    EXPECT_EQ(spanish.EnglishName, "Spanish");
    EXPECT_EQ(spanish.LOGOImage, "logo_es");
    EXPECT_EQ(spanish.LevelWordData, "LevelConfig_ES");
    EXPECT_EQ(spanish.AllImage, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(spanish.GuideEnabled);
    EXPECT_FALSE(spanish.ChallengeEnbled);
    EXPECT_EQ(spanish.NamesData, "Names_ES");
    EXPECT_TRUE(spanish.InfiniteEnabled);
}

TEST(ContentParse, RefusesBadShapesWithoutThrowing) {
    const std::pair<nlohmann::json, const char*> cases[] = {
        {nlohmann::json::array(), "F.json: the file holds a array"},
        {{{"LevelList", 3}}, "F.json: \"LevelList\" is missing or not a list"},
        {{{"LevelList", {{{"ID", 4.5}}}}}, "F.json: record #0: field \"ID\" is a fractional number"},
        {{{"LevelList", {{{"ID", 3000000000LL}}}}},
         "F.json: record ID 3000000000: field \"ID\" is out of range"},
        {{{"LevelList", {{{"ID", 2}, {"Answer", {"a", 1}}}}}},
         "F.json: record ID 2: field \"Answer\" entry 1"},
    };
    for (const auto& [json, expected] : cases) {
        Parsed<LevelConfig> parsed = ParseLevelConfig(json, "F.json");
        EXPECT_FALSE(parsed.Ok());
        EXPECT_TRUE(parsed.Value.LevelList.empty());
        bool found = false;
        for (const std::string& fault : parsed.Faults) {
            found = found || fault.starts_with(expected);
        }
        EXPECT_TRUE(found) << json.dump() << " gave " << parsed.Faults.size() << " faults, wanted "
                           << expected;
    }
}

// The start reads the level list from its text one record at a time; it must take and refuse
// exactly what the document reader does, whatever else the file holds around the list.
TEST(ContentParse, TheStreamingReaderAgreesWithTheDocumentReader) {
    nlohmann::json around = Fx::ValidLevelList();
    around["Before"] = {{"LevelList", {1, 2}}, {"deep", {{"x", {nullptr, true, 1.5, "s"}}}}};
    around["After"] = nlohmann::json::array({nlohmann::json::object(), {{"LevelList", 3}}});
    nlohmann::json oddRecords = Fx::ValidLevelList();
    oddRecords["LevelList"][1] = 7;
    oddRecords["LevelList"][2] = {1, {{"ID", 2}}};
    oddRecords["LevelList"][3]["Tips"] = {{"nested", {1, {{"b", {2, 3}}}}}};
    oddRecords["LevelList"][4].erase("Ref");
    const nlohmann::json cases[] = {
        Fx::ValidLevelList(),
        around,
        oddRecords,
        nlohmann::json::array(),
        "just text",
        {{"LevelList", 3}},
        {{"Other", nlohmann::json::array()}},
        {{"LevelList", nlohmann::json::array()}},
        {{"LevelList", {{{"ID", 4.5}}}}},
        {{"LevelList", {{{"ID", 3000000000LL}}}}},
        {{"LevelList", {{{"ID", 2}, {"Answer", {"a", 1}}}}}},
    };
    auto sameItem = [](const LevelItem& a, const LevelItem& b) {
        return a.ID == b.ID && a.Chapter == b.Chapter && a.Level == b.Level && a.Order == b.Order &&
               a.Tips == b.Tips && a.Answer == b.Answer && a.Diamond == b.Diamond &&
               a.ImageTips == b.ImageTips && a.Ref == b.Ref;
    };
    for (const nlohmann::json& json : cases) {
        const std::string text = json.dump();
        const Parsed<LevelConfig> whole = ParseLevelConfig(json, "F.json");
        const Parsed<LevelConfig> streamed =
            ParseLevelConfigText({reinterpret_cast<const uint8_t*>(text.data()), text.size()}, "F.json");
        EXPECT_EQ(streamed.Faults, whole.Faults) << text.substr(0, 200);
        ASSERT_EQ(streamed.Value.LevelList.size(), whole.Value.LevelList.size()) << text.substr(0, 200);
        for (size_t i = 0; i < whole.Value.LevelList.size(); ++i) {
            EXPECT_TRUE(sameItem(streamed.Value.LevelList[i], whole.Value.LevelList[i])) << i;
        }
    }
    for (const std::string text : {"", "{\"LevelList\": [", "{\"LevelList\": []} trailing", "{'a': 1}"}) {
        const Parsed<LevelConfig> streamed =
            ParseLevelConfigText({reinterpret_cast<const uint8_t*>(text.data()), text.size()}, "F.json");
        EXPECT_EQ(streamed.Faults, std::vector<std::string>{"F.json: not JSON"}) << text;
    }
}

TEST(ContentParse, RefusesAQuestionWithAnAnswerCountTheBoardCannotShow) {
    const std::pair<std::vector<std::string>, bool> cases[] = {
        {{}, false},
        {{"a"}, false},
        {{"a", "b"}, true},
        {{"a", "b", "c", "d"}, true},
        {{"a", "b", "c", "d", "e"}, false},
    };
    for (const auto& [answers, taken] : cases) {
        nlohmann::json list = Fx::ValidLevelList();
        list["LevelList"][5]["Answer"] = answers;
        Parsed<LevelConfig> parsed = ParseLevelConfig(list, "L.json");
        if (taken) {
            EXPECT_TRUE(parsed.Ok()) << answers.size();
            continue;
        }
        ASSERT_EQ(parsed.Faults.size(), 1u) << answers.size();
        EXPECT_EQ(
            parsed.Faults[0],
            fmt::format("L.json: record ID 5: {} answers; the answer board holds 2 to 4", answers.size()));
    }
}

TEST(ContentParse, LoadLevelConfigTakesAListWholeOrNotAtAll) {
    Fx::TempDir dir("parse");
    nlohmann::json broken = Fx::ValidLevelList();
    broken["LevelList"][3].erase("Order");
    Fx::WriteText(dir.path / "config/Good.json", Fx::ValidLevelList().dump());
    Fx::WriteText(dir.path / "config/Broken.json", broken.dump());
    Fx::WriteText(dir.path / "config/Empty.json", R"({"LevelList": []})");
    AssetStore assets(dir.path, dir.path / "persistent");
    std::vector<std::string> lines;
    Log::SetStderrEnabled(false);
    int sink = Log::AddSink([&](const std::string& line) { lines.push_back(line); });

    std::shared_ptr<const LevelConfig> good = LoadLevelConfig(assets, "Good");
    std::shared_ptr<const LevelConfig> bad = LoadLevelConfig(assets, "Broken");
    std::shared_ptr<const LevelConfig> missing = LoadLevelConfig(assets, "Nowhere");
    std::shared_ptr<const LevelConfig> empty = LoadLevelConfig(assets, "Empty");
    Log::RemoveSink(sink);
    Log::SetStderrEnabled(true);

    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->LevelList.size(), 12u);
    EXPECT_EQ(bad, nullptr);
    EXPECT_EQ(missing, nullptr);
    EXPECT_EQ(empty, nullptr);
    EXPECT_EQ(std::count(lines.begin(), lines.end(),
                         "[Catalogue] config/Broken.json: record ID 3: missing field \"Order\""),
              1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(),
                         "[Catalogue] level list 'Empty' holds no questions; there is nothing to play"),
              1);
}

} // namespace
} // namespace Quenbrook
