#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/LevelSession.h"

namespace Quenbrook::Testing {
namespace {

// The level's result dialogs played by taps through the real binary.
struct ResultsSession : LevelSession {
    using LevelSession::LevelSession;

    bool Found(const std::string& query) { return Send("exists " + query)["found"] == true; }
    std::string TextOf(const std::string& query) {
        Json answer = Send("get " + query);
        return answer["ok"] == true ? answer["text"].get<std::string>() : "<missing " + query + ">";
    }
    // Taps an answer and waits for its verdict and the entrance of the dialog it opens
    // (by default 0.65 s of it).
    void Answer(const std::string& button, const std::string& wait = "wait 2.3") {
        ASSERT_EQ(Send("tap " + button)["ok"], true) << button;
        Send(wait);
    }
    void AnswerRight(int chapter, int level, int order) { Answer(RightButton(chapter, level, order)); }
    void AnswerWrong(int chapter, int level, int order) { Answer(WrongButton(chapter, level, order)); }
    void WatchVideo() {
        Send("wait 5.2");
        ASSERT_EQ(Send("tap BtAdClose")["ok"], true);
        Send("wait 0.1");
    }
    bool Logged(const std::string& name) {
        Json events = Send("events")["events"];
        for (const Json& e : events) {
            if (e["name"] == name) {
                return true;
            }
        }
        return false;
    }
    void FinishLevel(int chapter, int level) {
        for (int order = 1; order <= 3; ++order) {
            ASSERT_EQ(Send("tap " + RightButton(chapter, level, order))["ok"], true) << order;
            Send(order < 3 ? "wait 2.6" : "wait 1.8");
        }
    }
};

TEST(ResultsDriverSession, TwoMissesOnTheFirstQuestionOfferTheRetryThenTheSkip) {
    auto data = FreshTempDir("results-fail");
    ResultsSession s(data);
    ASSERT_TRUE(s.game.Started());
    s.Play();
    s.AnswerWrong(1, 1, 1);
    ASSERT_TRUE(s.Found("FailDialog"));
    EXPECT_EQ(s.TextOf("FailDialog/ImgTitle/Text"), "¡Oh, no!");
    EXPECT_FALSE(s.Found("FailDialog/BtSkip"));
    EXPECT_TRUE(s.Found("FailDialog/BtRetry"));
    EXPECT_FALSE(s.Found("FailDialog/BtQuit"));
    s.Send("wait 1.1"); // shown 1.65 s after the dialog opened
    EXPECT_TRUE(s.Found("FailDialog/BtQuit"));

    EXPECT_EQ(s.Send("tap FailDialog/BtRetry")["ok"], true);
    EXPECT_FALSE(s.Found("FailDialog"));
    s.Send("wait 0.9");
    s.AnswerWrong(1, 1, 1);
    ASSERT_TRUE(s.Found("FailDialog"));
    EXPECT_TRUE(s.Found("FailDialog/BtSkip"));
    EXPECT_EQ(s.TextOf("FailDialog/BtSkip/Text"), "Saltar");

    // The retry starts the level over at question 1, which a right answer passes.
    EXPECT_EQ(s.Send("tap FailDialog/BtRetry")["ok"], true);
    s.Send("wait 0.9");
    EXPECT_EQ(s.Send("get Answer0/TextAnswer")["text"], RightAnswer(1, 1, 1));
    s.AnswerRight(1, 1, 1);
    EXPECT_EQ(s.Pref("EnglishCurrentOrder"), 1);
    EXPECT_FALSE(s.Found("FailDialog"));
    EXPECT_EQ(s.Send("quit")["ok"], true);
    EXPECT_EQ(s.game.Finish(), 0);
}

TEST(ResultsDriverSession, AMissOnTheSecondQuestionIsRecoveredByVideoOrDeclined) {
    auto data = FreshTempDir("results-recovery");
    ResultsSession s(data);
    ASSERT_TRUE(s.game.Started());
    s.Play();
    s.AnswerRight(1, 1, 1);
    s.Send("wait 0.3");
    // The video must be watched within the offer's six seconds: tapped at once.
    s.Answer(s.WrongButton(1, 1, 2), "wait 1.8");
    ASSERT_TRUE(s.Found("RecoveryDialog"));
    EXPECT_EQ(s.Send("get RecoveryDialog/ImgOne")["picture"], "Timer/digit_6");
    EXPECT_EQ(s.Send("ads rewarded ready")["ok"], true);
    EXPECT_EQ(s.Send("tap RecoveryDialog/BtRecover")["ok"], true);
    s.WatchVideo();
    EXPECT_FALSE(s.Found("RecoveryDialog"));
    EXPECT_FALSE(s.Found("FailDialog"));
    s.Send("wait 0.9");
    EXPECT_EQ(s.Send("get Answer0/TextAnswer")["text"], RightAnswer(1, 1, 2));

    // Declined, the offer leads to the fail dialog with the skip.
    s.AnswerWrong(1, 1, 2);
    ASSERT_TRUE(s.Found("RecoveryDialog"));
    // 0.65 s into the offer: the digit reads 6 until a whole second is gone.
    EXPECT_EQ(s.Send("get RecoveryDialog/ImgOne")["picture"], "Timer/digit_6");
    EXPECT_FALSE(s.Found("RecoveryDialog/BtNo"));
    s.Send("wait 0.5");
    EXPECT_EQ(s.Send("get RecoveryDialog/ImgOne")["picture"], "Timer/digit_5");
    EXPECT_EQ(s.Send("tap RecoveryDialog/BtNo")["ok"], true);
    EXPECT_FALSE(s.Found("RecoveryDialog"));
    s.Send("wait 0.6");
    EXPECT_TRUE(s.Found("FailDialog/BtSkip"));
    EXPECT_EQ(s.Send("tap FailDialog/BtRetry")["ok"], true);
    s.Send("wait 0.9");
    EXPECT_EQ(s.Send("get Answer0/TextAnswer")["text"], RightAnswer(1, 1, 1));
    EXPECT_EQ(s.game.Finish(), 0);
}

TEST(ResultsDriverSession, TheRecoveryOfferStandsStillWhileItsVideoIsOnScreen) {
    auto data = FreshTempDir("results-recovery-video");
    ResultsSession s(data);
    ASSERT_TRUE(s.game.Started());
    s.Play();
    EXPECT_EQ(s.Send("ads rewarded ready")["ok"], true);
    s.AnswerRight(1, 1, 1);
    s.Send("wait 0.3");
    s.Answer(s.WrongButton(1, 1, 2), "wait 1.8");
    s.Send("wait 3"); // 3.15 s into the offer: 2.85 s left
    EXPECT_EQ(s.Send("get RecoveryDialog/ImgOne")["picture"], "Timer/digit_3");

    // Closed early: the offer stood still under the video and goes on from where it stood.
    EXPECT_EQ(s.Send("tap RecoveryDialog/BtRecover")["ok"], true);
    s.Send("wait 4");
    EXPECT_EQ(s.Send("get RecoveryDialog/ImgOne")["picture"], "Timer/digit_3");
    EXPECT_FALSE(s.Found("FailDialog"));
    ASSERT_EQ(s.Send("tap BtAdClose")["ok"], true);
    s.Send("wait 1.5");
    EXPECT_TRUE(s.Found("RecoveryDialog"));
    s.Send("wait 1.5");
    EXPECT_FALSE(s.Found("RecoveryDialog"));
    EXPECT_TRUE(s.Found("FailDialog"));

    // Watched to the end late in the offer: the question comes again, with nothing behind it.
    s.Send("wait 0.6");
    EXPECT_EQ(s.Send("tap FailDialog/BtRetry")["ok"], true);
    s.Send("wait 0.9");
    s.AnswerRight(1, 1, 1);
    s.Send("wait 0.3");
    s.Answer(s.WrongButton(1, 1, 2), "wait 1.8");
    EXPECT_EQ(s.Send("ads rewarded ready")["ok"], true);
    s.Send("wait 4.5");
    EXPECT_EQ(s.Send("tap RecoveryDialog/BtRecover")["ok"], true);
    s.WatchVideo();
    EXPECT_FALSE(s.Found("RecoveryDialog"));
    s.Send("wait 7");
    EXPECT_FALSE(s.Found("FailDialog"));
    EXPECT_EQ(s.Send("get Answer0/TextAnswer")["text"], RightAnswer(1, 1, 2));
    EXPECT_EQ(s.game.Finish(), 0);
}

TEST(ResultsDriverSession, AFinishedLevelSumsItUpAndNextPlaysTheFollowingOne) {
    auto data = FreshTempDir("results-complete");
    ResultsSession s(data);
    ASSERT_TRUE(s.game.Started());
    s.Play();
    s.Send("events");
    s.FinishLevel(1, 1);
    ASSERT_TRUE(s.Found("LevelCompleteDialog"));
    EXPECT_TRUE(s.Logged("settlement:open"));
    EXPECT_EQ(s.Pref("EnglishCurrentLevel"), 2);
    EXPECT_EQ(s.Pref("PicPieces"), 1);
    s.Send("wait 1.2");
    EXPECT_EQ(s.TextOf("LevelCompleteDialog/ImgTitle/Text"), "¡Nivel superado!");
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(s.TextOf("LevelCompleteDialog/Answer" + std::to_string(k) + "/TextAnswer"),
                  RightAnswer(1, 1, k + 1));
    }
    EXPECT_EQ(s.TextOf("LevelCompleteDialog/TextDiamond"), std::to_string(500 + 6));
    EXPECT_TRUE(s.Found("LevelCompleteDialog/Piece0"));
    EXPECT_FALSE(s.Found("LevelCompleteDialog/Piece1"));
    EXPECT_FALSE(s.Found("LevelCompleteDialog/BtVideo"));
    EXPECT_EQ(s.Send("get LevelCompleteDialog/BtNext")["interactable"], true);
    EXPECT_EQ(s.Send("tap LevelCompleteDialog/BtNext")["ok"], true);
    EXPECT_TRUE(s.Logged("settlement:click:next"));
    s.Send("wait 1.0");
    EXPECT_EQ(s.Send("get GameHead/Container/TextLevel")["text"], "Nivel 2");
    EXPECT_FALSE(s.Found("LevelCompleteDialog"));
    EXPECT_EQ(s.game.Finish(), 0);
}

TEST(ResultsDriverSession, ALevelEndsWellOverStoredCountsThatReadNegative) {
    auto data = FreshTempDir("results-negative");
    ResultsSession s(data);
    ASSERT_TRUE(s.game.Started());
    ASSERT_EQ(s.Send("setpref PicPieces int -6")["ok"], true);
    s.Play();
    s.FinishLevel(1, 1);
    ASSERT_TRUE(s.Found("LevelCompleteDialog"));
    EXPECT_EQ(s.Pref("PicPieces"), 1);
    s.Send("wait 1.2");
    EXPECT_TRUE(s.Found("LevelCompleteDialog/Piece0"));
    EXPECT_FALSE(s.Found("LevelCompleteDialog/Piece1"));
    EXPECT_EQ(s.game.Finish(), 0);
}

TEST(ResultsDriverSession, AKillAfterARightAnswerKeepsItsDiamondsOnlyWithItsProgress) {
    struct Case {
        const char* waitBeforeKill;
        int diamonds;
        int order;
    };
    // Before the verdict (1.65 s after the tap) neither is kept; after it both are.
    const Case cases[] = {{"wait 0.5", 500, 0}, {"wait 1.5", 500, 0}, {"wait 2.0", 502, 1}};
    for (const Case& c : cases) {
        auto data = FreshTempDir("results-kill-answer");
        {
            ResultsSession s(data);
            ASSERT_TRUE(s.game.Started());
            s.Play();
            ASSERT_EQ(s.Send("tap " + s.RightButton(1, 1, 1))["ok"], true);
            s.Send(c.waitBeforeKill);
            s.game.Kill();
        }
        ResultsSession again(data);
        // A value never saved reads as a fresh install's.
        const auto stored = [&](const std::string& key, int fresh) {
            Json value = again.Send("pref " + key)["value"];
            return value.is_null() ? fresh : value.get<int>();
        };
        EXPECT_EQ(stored("Diamond", 500), c.diamonds) << c.waitBeforeKill;
        EXPECT_EQ(stored("EnglishCurrentOrder", 0), c.order) << c.waitBeforeKill;
        EXPECT_EQ(again.game.Finish(), 0);
    }
}

TEST(ResultsDriverSession, AKillWithTheChapterRewardOpenPaysItAtTheNextStartAndOnlyOnce) {
    for (bool closedFirst : {false, true}) {
        auto data = FreshTempDir("results-kill-chapter");
        {
            ResultsSession s(data);
            ASSERT_TRUE(s.game.Started());
            s.Send("setpref EnglishCurrentLevel int 4");
            s.Send("setpref PicPieces int 3");
            s.Play();
            s.FinishLevel(1, 4);
            ASSERT_EQ(s.Send("waitfor ChapterRewardDialog/BtNo")["ok"], true);
            if (closedFirst) {
                ASSERT_EQ(s.Send("tap ChapterRewardDialog/BtNo")["ok"], true);
                s.Send("wait 0.1");
            }
            s.game.Kill();
        }
        ResultsSession again(data);
        ASSERT_TRUE(again.game.Started());
        again.Send("waitfor BtPlay");
        EXPECT_EQ(again.Pref("EnglishCurrentChapter"), 2) << closedFirst;
        EXPECT_EQ(again.Pref("Diamond"), 506 + 20) << closedFirst;
        EXPECT_EQ(again.Pref("qb_ChapterRewardPending"), 0) << closedFirst;
        EXPECT_EQ(again.game.Finish(), 0);
    }
}

struct ChapterEndCase {
    bool video;
    int reward;
};

struct ResultsChapterEnd : ::testing::TestWithParam<ChapterEndCase> {};

TEST_P(ResultsChapterEnd, TheChapterRewardPaysAndTheFinishedLevelIsSummedUpWithThePictureComplete) {
    auto data = FreshTempDir("results-chapter");
    ResultsSession s(data);
    ASSERT_TRUE(s.game.Started());
    s.Send("setpref EnglishCurrentLevel int 4");
    s.Send("setpref PicPieces int 3");
    s.Play();
    s.FinishLevel(1, 4);
    ASSERT_TRUE(s.Found("ChapterRewardDialog"));
    EXPECT_FALSE(s.Found("LevelCompleteDialog"));
    EXPECT_EQ(s.Pref("EnglishCurrentChapter"), 2);
    EXPECT_EQ(s.Pref("EnglishCurrentLevel"), 1);
    ASSERT_EQ(s.Send("waitfor ChapterRewardDialog/BtNo")["ok"], true); // the buttons have come in
    EXPECT_EQ(s.TextOf("ChapterRewardDialog/TipsText"), "¡Has ganado 20 diamantes!");
    EXPECT_EQ(s.TextOf("ChapterRewardDialog/TextCurDiamond"), "506");
    if (GetParam().video) {
        EXPECT_EQ(s.Send("ads rewarded ready")["ok"], true);
        EXPECT_EQ(s.Send("tap ChapterRewardDialog/BtVideo")["ok"], true);
        s.WatchVideo();
    } else {
        EXPECT_EQ(s.Send("tap ChapterRewardDialog/BtNo")["ok"], true);
    }
    EXPECT_EQ(s.Pref("Diamond"), 506 + GetParam().reward);
    ASSERT_EQ(s.Send("waitfor LevelCompleteDialog")["ok"], true); // 0.2 s after the flight lands
    EXPECT_FALSE(s.Found("ChapterRewardDialog"));
    ASSERT_TRUE(s.Found("LevelCompleteDialog"));
    EXPECT_EQ(s.HeadDiamonds(), std::to_string(506 + GetParam().reward));
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(s.TextOf("LevelCompleteDialog/Answer" + std::to_string(k) + "/TextAnswer"),
                  RightAnswer(1, 4, k + 1));
    }
    EXPECT_FALSE(s.Found("LevelCompleteDialog/BtNext"));
    s.Send("wait 1.0");
    for (int k = 0; k < 4; ++k) {
        EXPECT_TRUE(s.Found("LevelCompleteDialog/Piece" + std::to_string(k))) << k;
    }
    // The completed picture leads on by itself: the first level of chapter 2.
    s.Send("wait 1.5");
    EXPECT_FALSE(s.Found("LevelCompleteDialog"));
    EXPECT_EQ(s.Send("get GameHead/Container/TextLevel")["text"], "Nivel 5");
    EXPECT_EQ(s.Pref("EnglishCurrentChapter"), 2);
    EXPECT_EQ(s.Pref("EnglishCurrentLevel"), 1);
    EXPECT_EQ(s.game.Finish(), 0);
}

INSTANTIATE_TEST_SUITE_P(Results, ResultsChapterEnd,
                         ::testing::Values(ChapterEndCase{false, 20}, ChapterEndCase{true, 80}),
                         [](const auto& param) {
                             return param.param.video ? "WithTheVideo" : "WithoutTheVideo";
                         });

TEST(ResultsDriverSession, ASkipFromAChaptersLastLevelGoesToTheNextChapterWithoutAReward) {
    auto data = FreshTempDir("results-skip");
    ResultsSession s(data);
    ASSERT_TRUE(s.game.Started());
    s.Send("setpref EnglishCurrentLevel int 4");
    s.Play();
    s.AnswerWrong(1, 4, 1);
    EXPECT_EQ(s.Send("tap FailDialog/BtRetry")["ok"], true);
    s.Send("wait 0.9");
    s.AnswerWrong(1, 4, 1);
    s.Send("events");
    EXPECT_EQ(s.Send("ads rewarded ready")["ok"], true);
    EXPECT_EQ(s.Send("tap FailDialog/BtSkip")["ok"], true);
    EXPECT_TRUE(s.Logged("level:click:skip"));
    s.WatchVideo();
    EXPECT_EQ(s.Send("scene")["scene"], "Main");
    EXPECT_FALSE(s.Found("ChapterRewardDialog"));
    EXPECT_EQ(s.Pref("EnglishCurrentChapter"), 2);
    EXPECT_EQ(s.Pref("EnglishCurrentLevel"), 1);
    EXPECT_EQ(s.Pref("PicPieces"), 0);
    s.Send("wait 0.9");
    EXPECT_EQ(s.HeadDiamonds(), "500");
    EXPECT_EQ(s.Send("get GameHead/Container/TextLevel")["text"], "Nivel 5");
    EXPECT_EQ(s.Send("get Answer0/TextAnswer")["text"], RightAnswer(2, 1, 1));
    EXPECT_EQ(s.game.Finish(), 0);
}

} // namespace
} // namespace Quenbrook::Testing
