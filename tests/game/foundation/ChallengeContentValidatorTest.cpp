// The content checks of the challenge questions and of the rivals' names.
#include <gtest/gtest.h>

#include <functional>

#include "game/foundation/content/ContentValidator.h"
#include "tests/game/foundation/ContentFixture.h"

namespace Quenbrook {
namespace {

namespace Fx = ContentFixture;
using json = nlohmann::json;

const char* const kSvg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\"/>";

// A valid challenge list: 20, 60, 60 and 40 questions of tiers 1 to 4, ids 100 up.
json ValidChallengeList() {
    json list = json::array();
    int id = 100;
    for (auto [tier, count] : {std::pair{1, 20}, std::pair{2, 60}, std::pair{3, 60}, std::pair{4, 40}}) {
        for (int i = 0; i < count; ++i, ++id) {
            list.push_back({{"ID", id},
                            {"Chapter", 0},
                            {"Level", tier},
                            {"Order", 0},
                            {"Tips", "Reto " + std::to_string(id)},
                            {"Answer", {"Sí " + std::to_string(id), "No", "Quizá", "Tal vez"}},
                            {"Diamond", 0},
                            {"ImageTips", ""},
                            {"Ref", "Juan 3:16"}});
        }
    }
    return {{"LevelList", list}};
}

json ValidNames() {
    json names = {{"BoyNameList", json::array()}, {"GirlNameList", json::array()}};
    for (const char* name : {"José", "Iñigo", "Pablo", "Hugo", "Diego", "Mario", "Raúl", "Óscar", "Iván",
                             "Jorge", "Luis", "Jaime", "Rubén", "Adrián", "Martín", "Álvaro"}) {
        names["BoyNameList"].push_back(name);
    }
    for (const char* name : {"María", "Lucía", "Sofía", "Paula", "Laura", "Marta", "Elena", "Sara", "Alba",
                             "Irene", "Inés", "Julia", "Rocío", "Nuria", "Pilar", "Eva"}) {
        names["GirlNameList"].push_back(name);
    }
    return names;
}

struct ChallengeFolder {
    Fx::TempDir dir{"challenge-content"};
    json levels = Fx::ValidLevelList();
    json challenge = ValidChallengeList();
    json names = ValidNames();
    json bundle = Fx::Bundle(1, 3, "Spanish", "logo_es", "LevelConfig_ES");

    ChallengeFolder() {
        bundle["ChallengeEnbled"] = true;
        bundle["ChallengeConfigData"] = "ChallengeConfig_ES";
        bundle["NamesData"] = "NameConfig_ES";
        Fx::WriteText(dir.path / "pictures/logo_es.svg", kSvg);
        Fx::WriteText(dir.path / "pictures/LevelImages/arca.png", "png");
        Fx::WriteText(dir.path / "pictures/Chapters/chapter_01.svg", kSvg);
        Fx::CopyShippedTaskConfigs(dir.path);
    }
    ContentReport Validate() {
        Fx::WriteText(dir.path / "config/LevelConfig_ES.json", levels.dump());
        Fx::WriteText(dir.path / "config/ChallengeConfig_ES.json", challenge.dump());
        Fx::WriteText(dir.path / "config/NameConfig_ES.json", names.dump());
        Fx::WriteText(dir.path / "config/Countries.json", json{{"Countries", {bundle}}}.dump());
        return ContentValidator(dir.path).Validate();
    }
    json& Question(size_t index) { return challenge["LevelList"][index]; }
};

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

TEST(ChallengeContentValidator, AcceptsAValidListAndCountsItsTiersAndNames) {
    ChallengeFolder folder;
    ContentReport report = folder.Validate();
    EXPECT_TRUE(report.Ok()) << Joined(report.faults);
    EXPECT_EQ(report.challenge.questions, 180);
    EXPECT_EQ(report.challenge.tiers, (std::array<int, 4>{20, 60, 60, 40}));
    EXPECT_EQ(report.challenge.names, 32);
}

TEST(ChallengeContentValidator, NamesEachBrokenRule) {
    const struct {
        const char* fault;
        std::function<void(ChallengeFolder&)> breakIt;
    } cases[] = {
        {"ChallengeConfig_ES.json: 39 questions of Level 4; a round needs at least 40",
         [](ChallengeFolder& f) { f.challenge["LevelList"].erase(179); }},
        {"ChallengeConfig_ES.json: record ID 100: Level 5 is outside 1..4",
         [](ChallengeFolder& f) { f.Question(0)["Level"] = 5; }},
        {"ChallengeConfig_ES.json: record ID 100: duplicate ID",
         [](ChallengeFolder& f) { f.Question(1)["ID"] = 100; }},
        {"ChallengeConfig_ES.json: record ID 102: duplicate answer 'No'",
         [](ChallengeFolder& f) {
             f.Question(2)["Answer"] = {"Sí", "No", "No"};
         }},
        {"ChallengeConfig_ES.json: record ID 103: 1 answers",
         [](ChallengeFolder& f) { f.Question(3)["Answer"] = {"Sí"}; }},
        {"ChallengeConfig_ES.json: record ID 104: the same question as one of config/LevelConfig_ES.json",
         [](ChallengeFolder& f) { f.Question(4)["Tips"] = "¡Pregunta 3!"; }},
        {"ChallengeConfig_ES.json: record ID 105: Ref 'Juan 3' does not read",
         [](ChallengeFolder& f) { f.Question(5)["Ref"] = "Juan 3"; }},
        {"ChallengeConfig_ES.json: record ID 106: empty Ref",
         [](ChallengeFolder& f) { f.Question(6)["Ref"] = ""; }},
        {"ChallengeConfig_ES.json: the challenge list is empty",
         [](ChallengeFolder& f) { f.challenge["LevelList"] = json::array(); }},
        {"NameConfig_ES.json: 29 distinct names; thirty rivals need at least 30",
         [](ChallengeFolder& f) {
             f.names["GirlNameList"] = {"María", "Lucía", "Sofía", "Paula", "Laura", "Marta", "Elena",
                                        "Sara",  "Alba",  "Irene", "Inés",  "Julia", "Rocío"};
         }},
        {"NameConfig_ES.json: GirlNameList entry 0: 'Ana María' is more than one word",
         [](ChallengeFolder& f) { f.names["GirlNameList"][0] = "Ana María"; }},
        {"NameConfig_ES.json: BoyNameList entry 3: 'You' is the player's own default nickname",
         [](ChallengeFolder& f) { f.names["BoyNameList"][3] = "You"; }},
        {"NameConfig_ES.json: GirlNameList entry 1: 'José' stands twice",
         [](ChallengeFolder& f) { f.names["GirlNameList"][1] = "José"; }},
        {"Countries.json: record ID 1: ChallengeEnbled with no NamesData",
         [](ChallengeFolder& f) { f.bundle["NamesData"] = ""; }},
        {"Countries.json: record ID 1: ChallengeEnbled with no ChallengeConfigData",
         [](ChallengeFolder& f) { f.bundle["ChallengeConfigData"] = ""; }},
    };
    for (const auto& c : cases) {
        ChallengeFolder folder;
        c.breakIt(folder);
        const std::string faults = Joined(folder.Validate().faults);
        EXPECT_NE(faults.find(c.fault), std::string::npos) << c.fault << "\n" << faults;
    }
}

} // namespace
} // namespace Quenbrook
