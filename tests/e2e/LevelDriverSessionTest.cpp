#include "tests/e2e/LevelSession.h"

#include <gtest/gtest.h>

#include <string>

namespace Quenbrook::Testing {
namespace {

TEST(LevelDriverSession, RightAndWrongAnswersATimeoutAndAFinishedLevel) {
    auto data = FreshTempDir("level-session");
    LevelSession s(data);
    ASSERT_TRUE(s.game.Started());
    const int diamonds = 100;
    s.Send("setpref Diamond int " + std::to_string(diamonds));
    s.Play();
    EXPECT_EQ(s.HeadDiamonds(), std::to_string(diamonds));
    EXPECT_EQ(s.Send("get GameHead/Container/TextLevel")["text"], "Nivel 1");

    // A right answer pays 2 diamonds at the tap; the head shows them when the flight lands.
    std::string right = s.RightButton(1, 1, 1);
    ASSERT_EQ(right, "Answer0");
    EXPECT_EQ(s.Send("tap " + right)["ok"], true);
    EXPECT_EQ(s.Pref("Diamond"), diamonds + 2);
    s.Send("wait 1.0");
    EXPECT_EQ(s.HeadDiamonds(), std::to_string(diamonds));
    s.Send("wait 0.4");
    EXPECT_EQ(s.HeadDiamonds(), std::to_string(diamonds + 2));
    s.Send("wait 0.4"); // the verdict at 1.65 s: the next question
    EXPECT_EQ(s.Pref("EnglishCurrentOrder"), 1);
    Json events = s.Send("events")["events"];
    bool rightLogged = false;
    for (const Json& e : events) {
        rightLogged = rightLogged || e["name"] == "level:word:1_1_1:right";
    }
    EXPECT_TRUE(rightLogged);

    // A wrong answer on question 2: no diamonds, and a video recovers the same question.
    s.Send("wait 0.9");
    EXPECT_EQ(s.Send("tap " + s.WrongButton(1, 1, 2))["ok"], true);
    EXPECT_EQ(s.Pref("Diamond"), diamonds + 2);
    s.Send("wait 1.7");
    s.RecoverByVideo();
    EXPECT_EQ(s.Send("get Answer0/TextAnswer")["text"], RightAnswer(1, 1, 2));
    EXPECT_EQ(s.Pref("EnglishCurrentOrder"), 1);

    // Letting the time run out is a miss as well; the question stays.
    s.Send("wait 10.9");
    EXPECT_EQ(s.Send("get TimeCount/Container/ImgTen")["picture"], "Timer/digit_1");
    s.Send("wait 10.2"); // out at 20 s: recovered, the same question again, with its full time
    s.RecoverByVideo();
    EXPECT_EQ(s.Send("get TimeCount/Container/ImgTen")["picture"], "Timer/digit_2");
    EXPECT_EQ(s.Send("get TimeCount/Container/ImgOne")["picture"], "Timer/digit_0");
    EXPECT_EQ(s.Send("get Answer0/TextAnswer")["text"], RightAnswer(1, 1, 2));
    EXPECT_EQ(s.Pref("EnglishCurrentOrder"), 1);

    // Questions 2 and 3 right finish the level: the stored progress moves to level 2.
    s.Send("wait 0.9");
    EXPECT_EQ(s.Send("tap " + s.RightButton(1, 1, 2))["ok"], true);
    s.Send("wait 2.6");
    EXPECT_EQ(s.Send("tap " + s.RightButton(1, 1, 3))["ok"], true);
    s.Send("wait 1.8");
    EXPECT_EQ(s.Send("scene")["scene"], "Main");
    EXPECT_EQ(s.Pref("EnglishCurrentLevel"), 2);
    EXPECT_EQ(s.Pref("EnglishCurrentOrder"), 0);
    EXPECT_EQ(s.Pref("PicPieces"), 1);
    s.Next();
    EXPECT_EQ(s.Send("get GameHead/Container/TextLevel")["text"], "Nivel 2");
    EXPECT_EQ(s.Send("get Answer0/TextAnswer")["text"], RightAnswer(1, 2, 1));
    EXPECT_EQ(s.Send("quit")["ok"], true);
    EXPECT_EQ(s.game.Finish(), 0);
}

TEST(LevelDriverSession, ANewPlayerPlaysTheWholeFirstChapterByTapsAlone) {
    auto data = FreshTempDir("level-chapter");
    LevelSession s(data);
    ASSERT_TRUE(s.game.Started());
    // Taps alone: no interstitial stands between the levels.
    s.Send("ads interstitial none");
    s.Play();
    for (int level = 1; level <= 4; ++level) {
        EXPECT_EQ(s.Send("get GameHead/Container/TextLevel")["text"], "Nivel " + std::to_string(level));
        for (int order = 1; order <= 3; ++order) {
            std::string right = s.RightButton(1, level, order);
            ASSERT_FALSE(right.empty()) << level << "." << order;
            ASSERT_EQ(s.Send("tap " + right)["ok"], true) << level << "." << order;
            s.Send(order < 3 ? "wait 2.6" : "wait 1.8");
        }
        if (level < 4) {
            s.Next();
        } else {
            // The chapter reward's 20 diamonds, then the completed picture leads on by itself.
            ASSERT_EQ(s.Send("waitfor ChapterRewardDialog/BtNo")["ok"], true);
            ASSERT_EQ(s.Send("tap ChapterRewardDialog/BtNo")["ok"], true);
            s.Send("wait 3.0");
        }
        ASSERT_EQ(s.Send("scene")["scene"], "Main");
        s.Send("wait 0.9");
    }
    EXPECT_EQ(s.Pref("EnglishCurrentChapter"), 2);
    EXPECT_EQ(s.Pref("EnglishCurrentLevel"), 1);
    EXPECT_EQ(s.Pref("PicPieces"), 4);
    EXPECT_EQ(s.Pref("Diamond"), 500 + 12 * 2 + 20);
    EXPECT_EQ(s.Send("get GameHead/Container/TextLevel")["text"], "Nivel 5");
    EXPECT_EQ(s.Send("get Answer0/TextAnswer")["ok"], true);
    EXPECT_EQ(s.game.Finish(), 0);
}

TEST(LevelDriverSession, HintAndDeletePaidWithAPropDiamondsAndAVideo) {
    auto data = FreshTempDir("level-props");
    LevelSession s(data);
    ASSERT_TRUE(s.game.Started());
    s.Send("setpref PropHint int 1");
    s.Send("setpref PropDeleteAnswer int 1");
    s.Send("setpref Diamond int 50");
    s.Play();

    // Owned props first.
    EXPECT_EQ(s.Send("get BtPropDelete/TextCount")["text"], "1");
    EXPECT_EQ(s.Send("tap BtPropDelete")["ok"], true);
    EXPECT_EQ(s.Pref("PropDeleteAnswer"), 0);
    EXPECT_EQ(s.Send("get BtPropDelete/TextCost")["text"], "20");
    // Then the diamond price: 50 - 20.
    EXPECT_EQ(s.Send("tap BtPropDelete")["ok"], true);
    EXPECT_EQ(s.Pref("Diamond"), 30);
    // A hint owned answers the question (and pays its 2 diamonds).
    EXPECT_EQ(s.Send("tap BtPropHint")["ok"], true);
    EXPECT_EQ(s.Pref("PropHint"), 0);
    EXPECT_EQ(s.Pref("Diamond"), 32);
    s.Send("wait 2.6");

    // Question 2: the hint by diamonds (30), then nothing left but a video for the delete.
    EXPECT_EQ(s.Send("tap BtPropHint")["ok"], true);
    EXPECT_EQ(s.Pref("Diamond"), 32 - 30 + 2);
    s.Send("wait 2.6");
    EXPECT_EQ(s.Send("get BtPropDelete/AdTipsPart/DropAdText")["text"], "AD-3");
    EXPECT_EQ(s.Send("tap BtPropDelete")["ok"], true);
    s.Send("wait 0.7");
    EXPECT_EQ(s.Send("get NoPropDialog/TipsText")["text"], "No te quedan ayudas");
    EXPECT_EQ(s.Send("ads rewarded ready")["ok"], true);
    EXPECT_EQ(s.Send("tap NoPropDialog/BtVideo")["ok"], true);
    s.Send("wait 5.2");
    EXPECT_EQ(s.Send("tap BtAdClose")["ok"], true);
    s.Send("wait 0.1");
    EXPECT_EQ(s.Send("exists NoPropDialog")["found"], false);
    EXPECT_EQ(s.Pref("Diamond"), 4);
    EXPECT_EQ(s.Send("get BtPropDelete/AdTipsPart/DropAdText")["text"], "AD-2");
    EXPECT_EQ(s.Send("get TimeCount")["ok"], true);
    EXPECT_EQ(s.Send("quit")["ok"], true);
    EXPECT_EQ(s.game.Finish(), 0);
}

} // namespace
} // namespace Quenbrook::Testing
