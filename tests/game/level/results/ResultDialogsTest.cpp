/*
 * Reaches the fail, recovery, chapter reward and level summary dialogs by answering questions in a
 * real level scene, then checks what they show, pay and store. The tests set the progress in data
 * before Load, answer through the fixture's helpers and move the clock by hand with Run. Timing
 * carries from step to step: Answer stops 0.05 s after the verdict, so a dialog it opens is
 * already that old when the first check runs. A miss leads to a retry, a skip or a recovery, while
 * a finished level leads to the summary, by way of the chapter reward when a picture is complete.
 */
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/text/TextOf.h"
#include "game/level/results/ChapterRewardDialog.h"
#include "game/level/results/FailDialog.h"
#include "game/level/results/LevelCompleteDialog.h"
#include "game/level/results/RecoveryDialog.h"
#include "game/ui/head/GoldFly.h"
#include "tests/e2e/LevelSession.h"
#include "tests/game/level/LevelSceneFixture.h"

namespace Quenbrook::Testing {
namespace {

// The result dialogs in the real level scene, reached by answering as the player does.
struct ResultDialogsTest : LevelSceneFixture {
    Node& Dialog(const std::string& name) { return *Find("Canvas/" + name); }
    template <typename T> T& Get(const std::string& name) { return *Dialog(name).GetComponent<T>(); }
    // An object of the dialog by name, or by a name and the path below it ("Answer0/TextAnswer").
    Node& In(const std::string& dialog, const std::string& name) {
        size_t slash = name.find('/');
        // With no slash in the name, find gives npos and substr returns the whole name, so one
        // lookup serves both forms.
        Node* node = Dialog(dialog).FindDeep(name.substr(0, slash));
        if (node && slash != std::string::npos) {
            node = node->Find(name.substr(slash + 1));
        }
        EXPECT_NE(node, nullptr) << dialog << ": " << name;
        // A failed lookup is recorded above; returning the dialog itself gives the caller a valid
        // reference for what follows.
        return node ? *node : Dialog(dialog);
    }
    bool Open(const std::string& name) { return Dialog(name).IsActiveInHierarchy(); }
    bool Shown(const std::string& dialog, const std::string& name) {
        // A missing object reads as not shown here, whereas In records a failure for it.
        Node* node = Dialog(dialog).FindDeep(name);
        return node && node->IsActiveInHierarchy();
    }
    bool Enabled(const std::string& dialog, const std::string& name) {
        return In(dialog, name).GetComponent<Button>()->Interactable();
    }
    void Answer(bool right) {
        // The question must be ready before the tap. The run then ends 0.05 s past the verdict, a
        // head start that the timings in the tests below count in.
        WaitForQuestion();
        Tap(right ? RightButton() : WrongButton());
        Run(AnswerItem::kVerdictDelay + 0.05f);
    }
    void FinishLevel() {
        // Three right answers finish a level, counted from its first question, so call this
        // straight after Load.
        for (int order = 1; order <= 3; ++order) {
            Answer(true);
        }
    }
    void CloseVideoEarly() {
        Run(1.0f);
        // The video's close button lives under the persistent root and not in the level's canvas,
        // so Find("Canvas/...") would not reach it. It is looked for after a second of play, and
        // the single step after the click lets the close take effect.
        Node* close = engine->Scenes().PersistentRoot().FindDeep("BtAdClose");
        ASSERT_NE(close, nullptr);
        close->GetComponent<Button>()->Click();
        engine->Step(0.05f);
    }
    // What each puzzle piece of the summary shows: its picture and the part of it.
    std::vector<std::pair<std::string, UvRect>> PiecePictures() {
        // Picture and part are read together because the summary has two ways to fill a piece: a
        // tile of its own shown whole, or a quarter of one chapter picture.
        std::vector<std::pair<std::string, UvRect>> shown;
        for (int k = 0; k < 4; ++k) {
            const Image& image =
                *In("LevelCompleteDialog", "Piece" + std::to_string(k)).GetComponent<Image>();
            shown.emplace_back(image.Picture(), image.SourceRect());
        }
        return shown;
    }
    std::string TextOf(const std::string& dialog, const std::string& name) {
        return In(dialog, name).GetComponent<Text>()->VisibleText();
    }
    // Lets a scene load that a dialog asked for take place.
    void Reloaded() {
        engine->Step(0.05f);
        ASSERT_EQ(engine->Scenes().ActiveSceneName(), "Main");
    }
};

TEST_F(ResultDialogsTest, TheFirstMissOffersTheRetryAloneTheSecondTheSkipAndTheQuitComesLate) {
    Load();
    struct Case {
        bool skipShown;
        float quitAfter;
    };
    // Both cases run in the same loaded scene, so the second is the miss that follows the first
    // one's retry; a Load between them would break that order.
    for (const Case& c :
         {Case{false, FailDialog::kQuitAfterType1}, Case{true, FailDialog::kQuitAfterType2}}) {
        Answer(false);
        // The verdict came 0.05 s ago.
        ASSERT_TRUE(Open("FailDialog"));
        EXPECT_EQ(Shown("FailDialog", "BtSkip"), c.skipShown);
        EXPECT_TRUE(Shown("FailDialog", "BtRetry"));
        EXPECT_LT(In("FailDialog", "ImgTitle").LocalScale().x, 1.0f);
        // The dialog is 0.05 s old, so this run ends 0.1 s before the quit button is due, and the
        // run of 0.1 s below lands on its time. The title has reached full size by then.
        Run(c.quitAfter - 0.15f);
        EXPECT_FALSE(Shown("FailDialog", "BtQuit"));
        EXPECT_FLOAT_EQ(In("FailDialog", "ImgTitle").LocalScale().x, 1.0f);
        Run(0.1f);
        EXPECT_TRUE(Shown("FailDialog", "BtQuit"));

        // Retry: question 1 again, the answers in list order, the dialog gone.
        Tap(In("FailDialog", "BtRetry"));
        EXPECT_FALSE(Open("FailDialog"));
        EXPECT_EQ(Main().Order(), 1);
        Run(0.1f);
        // The right answer stands at the first position of the list, which shows that the retry
        // lays the answers out unshuffled.
        EXPECT_EQ(RightButton().LocalPosition(), AnswerBoard::instance->AnswerPosList()[0]);
    }
}

TEST_F(ResultDialogsTest, ASkipByVideoMovesOnWithoutAPieceAndAnEarlyCloseLeavesTheDialog) {
    struct Case {
        int level;
        int nextChapter, nextLevel;
    };
    // Level 2 moves on within chapter 1, while level 4 is the chapter's last and rolls over to
    // chapter 2, level 1.
    for (const Case& c : {Case{2, 1, 3}, Case{4, 2, 1}}) {
        data->SetCurrentChapter(1);
        data->SetCurrentLevel(c.level);
        data->SetCurrentOrder(2);
        data->SetPicPieces(5);
        Load();
        Answer(false);
        // The skip is offered from the second miss on, so one retry has to come first.
        Tap(In("FailDialog", "BtRetry"));
        Answer(false);
        ASSERT_TRUE(Shown("FailDialog", "BtSkip"));
        Run(0.6f); // its entrance
        EventNames();

        Tap(In("FailDialog", "BtSkip"));
        EXPECT_EQ(EventNames(), std::vector<std::string>{"level:click:skip"});
        CloseVideoEarly();
        EXPECT_TRUE(Open("FailDialog"));
        // A video closed early earns nothing: the level stays, and the same dialog can offer the
        // skip again.
        EXPECT_EQ(data->CurrentLevel(), c.level);

        Run(0.6f); // the next video loads
        Tap(In("FailDialog", "BtSkip"));
        WatchVideo();
        EXPECT_EQ(data->CurrentChapter(), c.nextChapter);
        EXPECT_EQ(data->CurrentLevel(), c.nextLevel);
        // Finishing the level would have raised this to 6; a skip leaves the pieces as they were.
        EXPECT_EQ(data->PicPieces(), 5);
        EXPECT_EQ(data->CurrentOrder(), 2);
        // No chapter reward and no summary follow, so nothing may look back at the chapter left.
        EXPECT_FALSE(data->WillEnterNext());
        EXPECT_EQ(engine->Scenes().ActiveSceneName(), "Main");
    }
}

TEST_F(ResultDialogsTest, TheQuitButtonLeavesForTheHomeScene) {
    Load();
    Answer(false);
    Run(FailDialog::kQuitAfterType1);
    Tap(In("FailDialog", "BtQuit"));
    engine->Step(0.05f);
    // The home scene is named "Start" and the level scene "Main". The load takes place in the
    // engine step after the tap.
    EXPECT_EQ(engine->Scenes().ActiveSceneName(), "Start");
}

TEST_F(ResultDialogsTest, TheRecoveryDigitCountsSixSixFiveDownToZeroThenTheSkipIsOffered) {
    Load();
    Answer(true);
    // A miss on the second question opens the recovery offer and not the fail dialog, which is why
    // a right answer comes first.
    Answer(false);
    ASSERT_TRUE(Open("RecoveryDialog"));
    auto digit = [this] { return In("RecoveryDialog", "ImgOne").GetComponent<Image>()->Picture(); };
    auto ring = [this] { return In("RecoveryDialog", "ImgLoading").GetComponent<Image>()->FillAmount(); };
    EXPECT_FALSE(Shown("RecoveryDialog", "BtNo"));
    // The dialog opened 0.05 s ago: its first frame already counts.
    std::vector<std::string> read{digit()};
    for (int second = 0; second < 5; ++second) {
        Run(1.0f);
        read.push_back(digit());
        if (second == 0) {
            EXPECT_TRUE(Shown("RecoveryDialog", "BtNo"));
        }
    }
    // The ring shows the share of the six seconds still left, here 0.95 of 6, or about 0.16.
    EXPECT_NEAR(ring(), 0.95f / 6.0f, 0.01f);
    EXPECT_EQ(read, (std::vector<std::string>{"Timer/digit_6", "Timer/digit_5", "Timer/digit_4",
                                              "Timer/digit_3", "Timer/digit_2", "Timer/digit_1"}));
    EXPECT_FALSE(Open("FailDialog"));
    Run(1.0f);
    // The offer has now run 6.05 s, so it has closed by itself; its digit can still be read
    // because the lookup also finds hidden objects.
    EXPECT_EQ(digit(), "Timer/digit_0");
    EXPECT_FALSE(Open("RecoveryDialog"));
    ASSERT_TRUE(Open("FailDialog"));
    EXPECT_TRUE(Shown("FailDialog", "BtSkip"));

    // Opened again, it starts from the full ring and the edge form's 6.
    RecoveryDialog& recovery = Get<RecoveryDialog>("RecoveryDialog");
    // Show is called directly and no frame runs before the checks, so they see the reset values
    // and not the first count.
    recovery.Show();
    EXPECT_EQ(digit(), "Timer/digit_6");
    EXPECT_FLOAT_EQ(ring(), 1.0f);
    EXPECT_EQ(recovery.ShowTime(), 6);
}

TEST_F(ResultDialogsTest, ARecoveryVideoWatchedToTheEndReplaysTheQuestionWithNoFailDialogBehind) {
    Load();
    Answer(true);
    Answer(false);
    // Late in the offer: its last two seconds are shorter than the video.
    Run(4.0f);
    // About 1.95 s are left now. If the clock ran on behind the video, the offer would end in the
    // middle of it and open the fail dialog.
    Tap(In("RecoveryDialog", "BtRecover"));
    WatchVideo();
    EXPECT_FALSE(Open("RecoveryDialog"));
    EXPECT_FALSE(Open("FailDialog"));
    EXPECT_EQ(Main().Order(), 2);
    Run(0.1f);
    EXPECT_EQ(RightButton().LocalPosition(), AnswerBoard::instance->AnswerPosList()[0]);
    // The replay was question 2, so answering it right leads to question 3: the level goes on and
    // does not start over.
    Answer(true);
    EXPECT_EQ(Main().Order(), 3);
    // The offer ended with the video: it opens no fail dialog later.
    Run(7.0f);
    // Seven seconds are longer than a whole offer, so a clock left running would have opened the
    // dialog by now.
    EXPECT_FALSE(Open("FailDialog"));
}

TEST_F(ResultDialogsTest, ARecoveryVideoClosedEarlyLetsTheOfferGoOnFromWhereItStood) {
    Load();
    Answer(true);
    Answer(false);
    RecoveryDialog& offer = Get<RecoveryDialog>("RecoveryDialog");
    Run(2.0f);
    Tap(In("RecoveryDialog", "BtRecover"));
    // Read after the tap, when the clock already stands, so the check after three seconds can ask
    // for exactly the same value.
    const float left = offer.LeftTime();
    Run(3.0f); // the video is on screen: the offer stands still and cannot be declined
    EXPECT_TRUE(offer.IsVideoOn());
    EXPECT_EQ(offer.LeftTime(), left);
    // The handler is called directly because the button is behind the video. It must do nothing
    // while the video is on, or the offer would be declined with the reward still to come.
    offer.OnClickBtNo();
    EXPECT_TRUE(Open("RecoveryDialog"));
    EXPECT_FALSE(Open("FailDialog"));

    CloseVideoEarly();
    EXPECT_FALSE(offer.IsVideoOn());
    EXPECT_TRUE(Open("RecoveryDialog"));
    EXPECT_EQ(Main().Order(), 2);
    // The offer has to last as long as it had left before the video: open half a second before
    // that end and closed at it. A restart from six seconds would leave it open.
    Run(left - 0.5f);
    EXPECT_TRUE(Open("RecoveryDialog"));
    Run(0.5f);
    EXPECT_FALSE(Open("RecoveryDialog"));
    EXPECT_TRUE(Open("FailDialog"));
}

TEST_F(ResultDialogsTest, NoThanksOpensTheFailDialogWithTheSkip) {
    Load();
    Answer(true);
    Answer(false);
    Run(RecoveryDialog::kNoButtonAfter);
    Tap(In("RecoveryDialog", "BtNo"));
    EXPECT_FALSE(Open("RecoveryDialog"));
    ASSERT_TRUE(Open("FailDialog"));
    EXPECT_TRUE(Shown("FailDialog", "BtSkip"));
    // The offer has stopped: it does not open the fail dialog a second time.
    Tap(In("FailDialog", "BtRetry"));
    // The retry closes the fail dialog first, so if one is open after this wait, the offer opened
    // it.
    Run(7.0f);
    EXPECT_FALSE(Open("FailDialog"));
}

TEST_F(ResultDialogsTest, AFinishedLevelShowsItsAnswersAndDropsTheNewPieceThenNextLoadsTheLevel) {
    data->SetCurrentChapter(1);
    data->SetCurrentLevel(2);
    data->SetPicPieces(5);
    // No chapter has a picture of its own with this list empty, which makes the summary fall back
    // to the plain tiles.
    data->Catalogue().SetShareBgArray({});
    Load();
    EventNames();
    FinishLevel();
    ASSERT_TRUE(Open("LevelCompleteDialog"));
    EXPECT_EQ(EventNames().back(), "settlement:open");
    EXPECT_EQ(data->PicPieces(), 6);
    // The progress has already moved to level 3 while the summary is open, so the answers below
    // are checked against level 2, the one just played.
    EXPECT_EQ(data->CurrentLevel(), 3);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(TextOf("LevelCompleteDialog", "Answer" + std::to_string(k) + "/TextAnswer"),
                  RightAnswer(1, 2, k + 1));
    }
    EXPECT_EQ(TextOf("LevelCompleteDialog", "TextDiamond"), std::to_string(data->Diamond()));
    EXPECT_FALSE(Shown("LevelCompleteDialog", "BtVideo"));
    // A chapter without a picture of its own shows the plain landscape, in tiles.
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(PiecePictures()[static_cast<size_t>(k)],
                  std::pair(LevelCompleteDialog::PlainPiece(k), UvRect{}));
    }
    // Piece 0 at once, piece 1 falls in 0.85 s after the dialog opened (0.05 s ago).
    EXPECT_TRUE(Shown("LevelCompleteDialog", "Piece0"));
    EXPECT_FALSE(Shown("LevelCompleteDialog", "Piece1"));
    EXPECT_FALSE(Enabled("LevelCompleteDialog", "BtNext"));
    // This brings the dialog's age to 0.8 s, just short of the fall at 0.85 s. The next run takes
    // it to 0.9 s, with the piece still more than twice its size, and the last one to 1.15 s, when
    // it has landed. The next button stays off until then, so the player cannot leave before the
    // piece is in place. Five stored pieces are one full picture of four and Piece0 of the next,
    // so the sixth is Piece1.
    Run(0.75f);
    EXPECT_FALSE(Shown("LevelCompleteDialog", "Piece1"));
    Run(0.1f);
    ASSERT_TRUE(Shown("LevelCompleteDialog", "Piece1"));
    EXPECT_GT(In("LevelCompleteDialog", "Piece1").LocalScale().x, 2.0f);
    EXPECT_FALSE(Shown("LevelCompleteDialog", "Piece2"));
    Run(0.25f);
    EXPECT_FLOAT_EQ(In("LevelCompleteDialog", "Piece1").LocalScale().x, 1.0f);
    EXPECT_TRUE(Enabled("LevelCompleteDialog", "BtNext"));
    EXPECT_TRUE(Shown("LevelCompleteDialog", "Particle"));

    // Past the chapter's second level the next button tries the cool-down interstitial.
    auto interstitials = [this] { return engine->Store().GetInt("showadinterstitialcount", 0); };
    int before = interstitials();
    Tap(In("LevelCompleteDialog", "BtNext"));
    EXPECT_EQ(EventNames(), std::vector<std::string>{"settlement:click:next"});
    // The stored counter goes up by one for each interstitial, so the difference tells whether one
    // was shown without looking for it on screen.
    EXPECT_EQ(interstitials(), before + 1);
    EXPECT_TRUE(data->LevelCD());
    Reloaded();
}

TEST_F(ResultDialogsTest, TheNextButtonElsewhereShowsNoInterstitial) {
    Load();
    FinishLevel();
    // The next button comes on when the new piece has landed, about 1.15 s after the dialog opens,
    // so the tap needs this wait.
    Run(1.2f);
    auto interstitials = [this] { return engine->Store().GetInt("showadinterstitialcount", 0); };
    int before = interstitials();
    Tap(In("LevelCompleteDialog", "BtNext"));
    EXPECT_EQ(interstitials(), before);
    Reloaded();
    EXPECT_EQ(data->CurrentLevel(), 2);
}

// The summary lists the level just played, however the progress moved on: a chapter reward that a
// skip has put in mid-chapter advances first, and must not reveal the next level's answers.
TEST_F(ResultDialogsTest, TheSummaryListsTheAnswersOfTheLevelJustFinished) {
    struct Case {
        const char* what;
        int chapter, level, picPieces;
        int nextChapter, nextLevel;
    };
    // A picture is complete at each fourth piece: 3 becomes 4 and 7 becomes 8, which bring the
    // chapter reward, while 1 becomes 2 and goes straight to the summary. The last case also
    // crosses into the next chapter.
    for (const Case& c : {Case{"a piece of the picture", 1, 2, 1, 1, 3},
                          Case{"a chapter reward in mid-chapter after a skip", 2, 1, 3, 2, 2},
                          Case{"a chapter reward on the chapter's third level", 2, 3, 7, 2, 4},
                          Case{"a chapter reward at the chapter's end", 1, 4, 3, 2, 1}}) {
        SCOPED_TRACE(c.what);
        data->SetCurrentChapter(c.chapter);
        data->SetCurrentLevel(c.level);
        data->SetPicPieces(c.picPieces);
        // The cases share one data object, so a flag left over from the case before must be
        // cleared ahead of the load.
        data->SetWillEnterNext(false);
        Load();
        FinishLevel();
        if (Open("ChapterRewardDialog")) {
            Run(ChapterRewardDialog::kNoButtonAfter);
            Tap(In("ChapterRewardDialog", "BtNo"));
            // Declining still pays, so the diamonds fly first and the dialog closes after them;
            // the summary opens only then. The extra 0.1 s takes the clock past the close.
            Run(GoldFly::kResetAt + ChapterRewardDialog::kCloseAfter + 0.1f);
        }
        ASSERT_TRUE(Open("LevelCompleteDialog"));
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(TextOf("LevelCompleteDialog", "Answer" + std::to_string(k) + "/TextAnswer"),
                      RightAnswer(c.chapter, c.level, k + 1))
                << k;
        }
        EXPECT_EQ(data->CurrentChapter(), c.nextChapter);
        EXPECT_EQ(data->CurrentLevel(), c.nextLevel);
        // The flag has to be used up by the time the summary is open, or the next level would
        // start with it still set.
        EXPECT_FALSE(data->WillEnterNext());
    }
}

// One way through the chapter reward: whether the player watches the video, and the total number
// of diamonds then paid.
struct ChapterEnd {
    bool video;
    int diamonds;
};

// ResultDialogsTest is already a test fixture, so just the parameter interface is added;
// TestWithParam would bring in a second Test base.
struct ChapterRewardTest : ResultDialogsTest, ::testing::WithParamInterface<ChapterEnd> {};

TEST_P(ChapterRewardTest, TheChapterRewardPaysThenSumsUpLevelFourWithThePictureComplete) {
    data->SetCurrentChapter(1);
    data->SetCurrentLevel(4);
    data->SetPicPieces(3);
    // Two different pictures are needed to tell the finished chapter's from the one that follows.
    data->Catalogue().SetShareBgArray({"Chapters/chapter_01", "Chapters/chapter_02"});
    Load();
    FinishLevel();
    ASSERT_TRUE(Open("ChapterRewardDialog"));
    EXPECT_FALSE(Open("LevelCompleteDialog"));
    // The progress moves on as soon as the reward opens, before a button is pressed, so leaving at
    // this point would not lose the finished chapter.
    EXPECT_EQ(data->CurrentChapter(), 2);
    EXPECT_EQ(data->CurrentLevel(), 1);
    EXPECT_EQ(TextOf("ChapterRewardDialog", "TipsText"), "¡Has ganado 20 diamantes!");
    const int before = data->Diamond();
    EXPECT_EQ(TextOf("ChapterRewardDialog", "TextCurDiamond"), std::to_string(before));
    EXPECT_FALSE(Shown("ChapterRewardDialog", "BtNo"));
    const float light = In("ChapterRewardDialog", "Light").LocalRotation();
    Run(1.0f);
    // The light has already turned a little since the dialog opened, so the change over one second
    // is measured and not the angle itself.
    EXPECT_NEAR(In("ChapterRewardDialog", "Light").LocalRotation() - light, -20.0f, 0.5f);
    ASSERT_TRUE(Shown("ChapterRewardDialog", "BtNo"));

    if (GetParam().video) {
        Tap(In("ChapterRewardDialog", "BtVideo"));
        CloseVideoEarly();
        // Closing early pays nothing and switches both buttons on again, so the player can try
        // another video or decline.
        EXPECT_TRUE(Enabled("ChapterRewardDialog", "BtVideo"));
        EXPECT_TRUE(Enabled("ChapterRewardDialog", "BtNo"));
        EXPECT_EQ(data->Diamond(), before);
        Run(0.6f);
        Tap(In("ChapterRewardDialog", "BtVideo"));
        WatchVideo();
    } else {
        Tap(In("ChapterRewardDialog", "BtNo"));
    }
    // The diamonds are stored at the press, before the flight; the number on the dialog catches up
    // when the flight ends. With both buttons off, a second press cannot pay again.
    EXPECT_EQ(data->Diamond(), before + GetParam().diamonds);
    EXPECT_FALSE(Enabled("ChapterRewardDialog", "BtNo"));
    EXPECT_FALSE(Enabled("ChapterRewardDialog", "BtVideo"));
    EXPECT_TRUE(Get<ChapterRewardDialog>("ChapterRewardDialog").GetGoldFly()->IsFlying());
    Run(GoldFly::kResetAt + 0.05f);
    EXPECT_EQ(TextOf("ChapterRewardDialog", "TextCurDiamond"), std::to_string(before + GetParam().diamonds));
    Run(ChapterRewardDialog::kCloseAfter);

    ASSERT_FALSE(Open("ChapterRewardDialog"));
    ASSERT_TRUE(Open("LevelCompleteDialog"));
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(TextOf("LevelCompleteDialog", "Answer" + std::to_string(k) + "/TextAnswer"),
                  RightAnswer(1, 4, k + 1));
    }
    EXPECT_FALSE(data->WillEnterNext());
    // The picture is the finished chapter's, not the one the player moves on to, one quarter a piece.
    const std::vector<std::pair<std::string, UvRect>> quarters = {
        {"Chapters/chapter_01", {0.0f, 0.0f, 0.5f, 0.5f}},
        {"Chapters/chapter_01", {0.5f, 0.0f, 0.5f, 0.5f}},
        {"Chapters/chapter_01", {0.0f, 0.5f, 0.5f, 0.5f}},
        {"Chapters/chapter_01", {0.5f, 0.5f, 0.5f, 0.5f}}};
    EXPECT_EQ(PiecePictures(), quarters);
    // The button is not needed here, as the completed picture leads to the next level by itself.
    EXPECT_FALSE(Shown("LevelCompleteDialog", "BtNext"));
    EXPECT_EQ(data->CurrentLevel(), 1); // the summary of a chapter reward advances nothing
    Run(1.2f);
    for (int k = 0; k < 4; ++k) {
        EXPECT_TRUE(Shown("LevelCompleteDialog", "Piece" + std::to_string(k))) << k;
    }
    // The completed picture leads on by itself 1.5 s after the summary opened.
    Run(0.25f);
    // The summary is now close to 1.5 s old, and the 0.1 s below take it past that mark. The scene
    // is called "Main" before and after the load, so the name alone does not show the change; the
    // question number checked below belongs to the new level.
    EXPECT_EQ(engine->Scenes().ActiveSceneName(), "Main");
    Run(0.1f);
    EXPECT_EQ(Main().Order(), 1);
    EXPECT_EQ(data->CurrentChapter(), 2);
    EXPECT_EQ(data->CurrentLevel(), 1);
}

// The video multiplies the reward and does not add to it, so its case expects kVideoFactor times
// kRewardCount in all. The lambda gives the two runs readable names in place of 0 and 1.
INSTANTIATE_TEST_SUITE_P(
    ResultDialogs, ChapterRewardTest,
    ::testing::Values(ChapterEnd{false, ChapterRewardDialog::kRewardCount},
                      ChapterEnd{true, ChapterRewardDialog::kVideoFactor* ChapterRewardDialog::kRewardCount}),
    [](const auto& param) { return param.param.video ? "WithTheVideo" : "WithoutTheVideo"; });

} // namespace
} // namespace Quenbrook::Testing
