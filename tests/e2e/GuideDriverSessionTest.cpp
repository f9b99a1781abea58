#include "tests/e2e/LevelSession.h"

#include <gtest/gtest.h>

#include <string>

namespace Quenbrook::Testing {
namespace {

// A level session of a new player: the tutorial is not skipped.
struct GuideSession : LevelSession {
    using LevelSession::LevelSession;

    bool Shows(const std::string& query) { return Send("exists " + query)["found"] == true; }
    // From the home screen into the level, to the moment the tutorial has had its 0.6 s.
    void Play() {
        ASSERT_EQ(Send("waitfor BtPlay")["ok"], true);
        ASSERT_EQ(Send("tap BtPlay")["ok"], true);
        ASSERT_EQ(Send("wait 0.7")["ok"], true);
        ASSERT_EQ(Send("scene")["scene"], "Main");
        ASSERT_EQ(Send("wait 0.7")["ok"], true);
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
    EXPECT_EQ(s.Send("waitfor GuideManager/Step7")["ok"], true);
    EXPECT_EQ(s.Send("waitfor GuideManager/Step8")["ok"], true);
    EXPECT_EQ(s.Pref("SP_GuideNormalStep"), 8);
    EXPECT_EQ(s.Send("get GuideHand")["scale"], 1.0); // turned to point in from beside the button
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
