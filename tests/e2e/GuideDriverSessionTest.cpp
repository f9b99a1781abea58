#include "tests/support/DriverProcess.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace Quenbrook::Testing {
namespace {

using Json = nlohmann::json;

std::string RightAnswer(int chapter, int level, int order) {
    std::ifstream in(std::string(QUEN_SOURCE_DIR) + "/content/config/LevelConfig_ES.json");
    Json catalogue = Json::parse(in);
    for (const Json& item : catalogue["LevelList"]) {
        if (item["Chapter"] == chapter && item["Level"] == level && item["Order"] == order) {
            return item["Answer"][0];
        }
    }
    return "";
}

struct GuideSession {
    DriverProcess game;
    explicit GuideSession(const std::filesystem::path& data)
        : game(data, {"--now", "2026-12-23 10:00:00", "--seed", "7"}) {}

    Json Send(const std::string& command) { return game.Send(command); }
    int Pref(const std::string& key) {
        Json value = Send("pref " + key)["value"];
        return value.is_number() ? value.get<int>() : 0;
    }
    bool Shows(const std::string& query) { return Send("exists " + query)["found"] == true; }
    // From the home screen into the level, to the moment the tutorial has had its 0.6 s.
    void Play() {
        ASSERT_EQ(Send("wait 3")["ok"], true);
        ASSERT_EQ(Send("tap BtPlay")["ok"], true);
        ASSERT_EQ(Send("wait 0.7")["ok"], true);
        ASSERT_EQ(Send("scene")["scene"], "Main");
        ASSERT_EQ(Send("wait 0.7")["ok"], true);
    }
    std::string RightButton(int chapter, int level, int order) {
        std::string right = RightAnswer(chapter, level, order);
        for (int i = 0; i < 4; ++i) {
            Json answer = Send("get Answer" + std::to_string(i) + "/TextAnswer");
            if (answer["ok"] == true && answer["text"] == right) {
                return "Answer" + std::to_string(i);
            }
        }
        return "";
    }
    bool LogHas(const std::string& text) {
        Json answer = Send("log"); // held: the lines must outlive the loop
        for (const Json& line : answer["lines"]) {
            if (line.get<std::string>().find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
};

TEST(GuideDriverSession, AFreshInstallIsLedThroughTheFirstLevelAndTheHint) {
    auto data = FreshTempDir("guide-session");
    GuideSession s(data);
    ASSERT_TRUE(s.game.Started());
    s.Play();
    EXPECT_TRUE(s.Shows("GuideManager/Step1"));
    EXPECT_EQ(s.Pref("SP_GuideNormalStep"), 1);
    EXPECT_EQ(s.Send("tap Step1")["hit"], "Canvas/GuideManager/Step1");
    EXPECT_TRUE(s.Shows("GuideManager/Step2"));
    EXPECT_EQ(s.Send("tap Step2")["ok"], true);
    EXPECT_TRUE(s.Shows("GuideManager/Step3"));
    EXPECT_EQ(s.Send("tap Step3")["ok"], true);
    EXPECT_TRUE(s.Shows("GuideManager/Step4"));
    EXPECT_EQ(s.Pref("SP_GuideNormalStep"), 4);
    EXPECT_EQ(s.Send("get GuideHand")["active"], true);

    std::string right = s.RightButton(1, 1, 1);
    ASSERT_FALSE(right.empty());
    std::string wrong = right == "Answer1" ? "Answer2" : "Answer1";
    Json blocked = s.Send("tap " + wrong);
    EXPECT_EQ(blocked["error"], "blocked");
    EXPECT_EQ(blocked["by"], "Canvas/AnswerBoard/GuideShield");
    EXPECT_EQ(s.Send("tap " + right)["ok"], true);
    EXPECT_EQ(s.Pref("SP_GuideNormalStep"), 5);
    EXPECT_FALSE(s.Shows("GuideManager"));

    // The rest of the first level plays as usual.
    s.Send("wait 2.6");
    for (int order = 2; order <= 3; ++order) {
        std::string button = s.RightButton(1, 1, order);
        ASSERT_FALSE(button.empty()) << order;
        ASSERT_EQ(s.Send("tap " + button)["ok"], true) << order;
        s.Send(order < 3 ? "wait 2.6" : "wait 1.8");
    }
    // The level-complete dialog: once its new piece has landed, on to the next level.
    s.Send("wait 1.2");
    ASSERT_EQ(s.Send("tap LevelCompleteDialog/BtNext")["ok"], true);
    s.Send("wait 0.1");
    ASSERT_EQ(s.Send("scene")["scene"], "Main");
    EXPECT_EQ(s.Send("get GameHead/Container/TextLevel")["text"], "Nivel 2");

    // The next level: the hint grows out of the middle, then the hand points at the hint button.
    s.Send("wait 0.7");
    EXPECT_TRUE(s.Shows("GuideManager/Step7"));
    s.Send("wait 1.6");
    EXPECT_TRUE(s.Shows("GuideManager/Step8"));
    EXPECT_EQ(s.Pref("SP_GuideNormalStep"), 8);
    EXPECT_EQ(s.Send("get GuideHand")["scale"], -1.0);
    EXPECT_EQ(s.Send("tap BtPropHint")["hit"], "Canvas/PropButtons/BtPropHint");
    EXPECT_EQ(s.Pref("SP_GuideNormalStep"), 9);
    EXPECT_EQ(s.Pref("SP_GuideNormal"), 1);
    EXPECT_FALSE(s.Shows("GuideManager"));
    EXPECT_EQ(s.game.Finish(), 0);
}

TEST(GuideDriverSession, APlayerWhoLeavesAtStepTwoStartsAgainAtStepOne) {
    auto data = FreshTempDir("guide-leave");
    {
        GuideSession s(data);
        ASSERT_TRUE(s.game.Started());
        s.Play();
        ASSERT_EQ(s.Send("tap Step1")["ok"], true);
        ASSERT_TRUE(s.Shows("GuideManager/Step2"));
        EXPECT_EQ(s.Send("quit")["ok"], true);
        EXPECT_EQ(s.game.Finish(), 0);
    }
    GuideSession again(data);
    ASSERT_TRUE(again.game.Started());
    EXPECT_EQ(again.Pref("SP_GuideNormalStep"), 2);
    again.Play();
    EXPECT_TRUE(again.Shows("GuideManager/Step1"));
    EXPECT_FALSE(again.Shows("GuideManager/Step2"));
    EXPECT_EQ(again.Pref("SP_GuideNormalStep"), 1);
    EXPECT_EQ(again.game.Finish(), 0);
}

TEST(GuideDriverSession, TheTenthLevelAsksForStarsUntilFourOrFiveAreGiven) {
    auto data = FreshTempDir("guide-rate");
    GuideSession s(data);
    ASSERT_TRUE(s.game.Started());
    s.Send("setpref SP_GuideNormal int 1");
    s.Send("setpref EnglishCurrentChapter int 3");
    s.Send("setpref EnglishCurrentLevel int 2");
    s.Play();
    EXPECT_EQ(s.Send("get GameHead/Container/TextLevel")["text"], "Nivel 10");
    s.Send("wait 1.2"); // the prompt follows the prop bar and pops in
    ASSERT_TRUE(s.Shows("GuideRate/BackImage/RateButton"));
    s.Send("log");

    // Three stars: the feedback mail, and the prompt stays.
    EXPECT_EQ(s.Send("tap Star3")["hit"], "Canvas/GuideRate/BackImage/Star3");
    EXPECT_EQ(s.Send("get Star4")["ok"], true);
    EXPECT_EQ(s.Send("tap RateButton")["ok"], true);
    EXPECT_TRUE(
        s.LogHas("[GuideRate] opening mailto:support@quenbrook.example?subject=PLAYER_FEEDBACK&body="));
    EXPECT_EQ(s.Pref("currentisratedgame"), 0);
    EXPECT_TRUE(s.Shows("GuideRate/BackImage/RateButton"));

    // Five stars: the store page, and never again.
    EXPECT_EQ(s.Send("tap Star5")["ok"], true);
    EXPECT_EQ(s.Send("tap RateButton")["ok"], true);
    EXPECT_TRUE(s.LogHas("[GuideRate] opening https://play.google.com/store/apps/details?id="));
    EXPECT_EQ(s.Pref("currentisratedgame"), 1);
    s.Send("wait 0.5");
    EXPECT_FALSE(s.Shows("GuideRate"));
    EXPECT_EQ(s.game.Finish(), 0);
}

} // namespace
} // namespace Quenbrook::Testing
