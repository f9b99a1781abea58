#include <gtest/gtest.h>

#include <string>

#include <fmt/format.h>

#include "tests/e2e/LevelSession.h"

namespace Quenbrook::Testing {
namespace {

// The later chapters played by taps through the real binary, on the shipped content.
struct LateChapterSession : LevelSession {
    using LevelSession::LevelSession;

    bool Found(const std::string& query) { return Send("exists " + query)["found"] == true; }
    // Answers the level's three questions right, checking that each shows its own question and,
    // where it has one, its picture.
    void FinishLevel(int chapter, int level) {
        for (int order = 1; order <= 3; ++order) {
            SCOPED_TRACE(fmt::format("chapter {} level {} order {}", chapter, level, order));
            const Json record = QuestionRecord(chapter, level, order);
            ASSERT_TRUE(record.is_object());
            const std::string picture = record["ImageTips"];
            const std::string tips = record["Tips"];
            // The text-only board may lead the question with a label of its own.
            const std::string shown = Send(picture.empty() ? "get TextTips" : "get TextTips2")["text"];
            EXPECT_TRUE(shown.ends_with(tips)) << shown;
            if (!picture.empty()) {
                EXPECT_EQ(Send("get ImageTips")["picture"], "LevelImages/" + picture);
                EXPECT_FALSE(Found("TextNet")) << "the picture is shipped";
            }
            const std::string right = RightButton(chapter, level, order);
            ASSERT_FALSE(right.empty());
            ASSERT_EQ(Send("tap " + right)["ok"], true);
            Send(order < 3 ? "wait 2.6" : "wait 1.8");
        }
    }
    std::string PiecePicture(int k) {
        return Send("get LevelCompleteDialog/Piece" + std::to_string(k))["picture"].get<std::string>();
    }
};

std::string ChapterPicture(int chapter) {
    return fmt::format("Chapters/chapter_{:02}", chapter);
}

struct FirstLevelCase {
    int chapter;
    int shownLevel; // the level number the head shows: three questions a level from the first
};

struct LateChapterFirstLevel : ::testing::TestWithParam<FirstLevelCase> {};

TEST_P(LateChapterFirstLevel, PlaysItsQuestionsAndSumsItUpWithTheChaptersPicture) {
    const auto [chapter, shownLevel] = GetParam();
    auto data = FreshTempDir("late-chapter");
    LateChapterSession s(data);
    ASSERT_TRUE(s.game.Started());
    ASSERT_EQ(s.Send("setpref EnglishCurrentChapter int " + std::to_string(chapter))["ok"], true);
    s.Play();
    EXPECT_EQ(s.Send("get GameHead/Container/TextLevel")["text"], fmt::format("Nivel {}", shownLevel));
    s.FinishLevel(chapter, 1);
    ASSERT_TRUE(s.Found("LevelCompleteDialog"));
    EXPECT_EQ(s.Pref("EnglishCurrentChapter"), chapter);
    EXPECT_EQ(s.Pref("EnglishCurrentLevel"), 2);
    s.Send("wait 1.2");
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(s.Send("get LevelCompleteDialog/Answer" + std::to_string(k) + "/TextAnswer")["text"],
                  RightAnswer(chapter, 1, k + 1));
    }
    EXPECT_TRUE(s.Found("LevelCompleteDialog/Piece0"));
    EXPECT_FALSE(s.Found("LevelCompleteDialog/Piece1"));
    EXPECT_EQ(s.PiecePicture(0), ChapterPicture(chapter));
    EXPECT_EQ(s.Send("tap LevelCompleteDialog/BtNext")["ok"], true);
    s.Send("wait 1.0");
    EXPECT_EQ(s.Send("get GameHead/Container/TextLevel")["text"], fmt::format("Nivel {}", shownLevel + 1));
    EXPECT_EQ(s.Send("get Answer0/TextAnswer")["ok"], true);
    EXPECT_EQ(s.game.Finish(), 0);
}

INSTANTIATE_TEST_SUITE_P(LateChapters, LateChapterFirstLevel,
                         ::testing::Values(FirstLevelCase{21, 81}, FirstLevelCase{40, 157},
                                           FirstLevelCase{60, 237}),
                         [](const auto& param) { return fmt::format("Chapter{}", param.param.chapter); });

TEST(LateChapterSession, TheLastLevelOfTheLastChapterCompletesItsPictureAndThenAllLevelsAreCleared) {
    auto data = FreshTempDir("late-chapter-end");
    LateChapterSession s(data);
    ASSERT_TRUE(s.game.Started());
    s.Send("setpref EnglishCurrentChapter int 60");
    s.Send("setpref EnglishCurrentLevel int 4");
    s.Send("setpref PicPieces int 3");
    s.Send("setpref currentisratedgame int 1"); // a player this far has had the rating prompt
    s.Play();
    EXPECT_EQ(s.Send("get GameHead/Container/TextLevel")["text"], "Nivel 240");
    s.FinishLevel(60, 4);
    ASSERT_TRUE(s.Found("ChapterRewardDialog"));
    EXPECT_EQ(s.Pref("EnglishCurrentChapter"), 61);
    EXPECT_EQ(s.Pref("EnglishCurrentLevel"), 1);
    s.Send("wait 1.0");
    ASSERT_EQ(s.Send("tap ChapterRewardDialog/BtNo")["ok"], true);
    s.Send("wait 1.3");
    ASSERT_TRUE(s.Found("LevelCompleteDialog"));
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(s.Send("get LevelCompleteDialog/Answer" + std::to_string(k) + "/TextAnswer")["text"],
                  RightAnswer(60, 4, k + 1));
    }
    s.Send("wait 1.0");
    for (int k = 0; k < 4; ++k) {
        EXPECT_TRUE(s.Found("LevelCompleteDialog/Piece" + std::to_string(k))) << k;
        EXPECT_EQ(s.PiecePicture(k), ChapterPicture(60)) << k;
    }

    // The completed picture leads on by itself; with no chapter 61 the game goes home.
    s.Send("wait 1.5");
    ASSERT_EQ(s.Send("scene")["scene"], "Start");
    EXPECT_FALSE(s.Found("NoLevelDialog"));
    ASSERT_EQ(s.Send("tap BtPlay")["ok"], true);
    s.Send("wait 0.7");
    EXPECT_EQ(s.Send("scene")["scene"], "Start");
    ASSERT_TRUE(s.Found("NoLevelDialog"));
    EXPECT_EQ(s.Send("get TipsText")["text"], "Congrats! All Level Cleared！Try More Fun Games Here:");
    EXPECT_EQ(s.Pref("EnglishCurrentChapter"), 61);
    EXPECT_EQ(s.game.Finish(), 0);
}

} // namespace
} // namespace Quenbrook::Testing
