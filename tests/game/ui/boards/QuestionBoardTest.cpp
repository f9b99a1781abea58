/*
 * Checks what the question board shows for text and picture questions, from the entrance delay to
 * the verdict badge, and how it copes when a picture is missing, slow or late. Show starts a
 * question and its texts appear once the delay has passed, so the tests step the clock before
 * reading them. A picture comes from the shipped assets or from a loader callback, depending on
 * the settings. A tap on a picture question hands the picture to the panel, which zooms it in and
 * out while refusing taps in mid-flight.
 */
#include "game/ui/boards/QuestionBoard.h"

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/game/ui/boards/BoardFixture.h"

namespace Quenbrook {
namespace {

using Testing::BoardFixture;
using QuestionBoardTest = BoardFixture;

TEST_F(QuestionBoardTest, TextAndPictureQuestionsTakeTheirOwnPlaceAndTexts) {
    question->Show(0.25f, 1);
    // Four of the five steps in the 0.25 s delay, so the text must still be missing; the next step
    // completes it.
    Run(0.2f);
    EXPECT_EQ(question->GetParts().TextTips->GetText(), ""); // empty until the entrance delay is over
    Run(0.05f);
    EXPECT_EQ(question->GetNode().LocalPosition(), (Vec2{0, 246}));
    EXPECT_EQ(question->GetParts().TextTips->GetText(),
              "<color=#F6E965><size=40>Pregunta:</size></color>¿Quién construyó el arca?");
    EXPECT_EQ(question->GetParts().TextTips2->GetText(), "");
    EXPECT_FALSE(question->GetParts().ImageTips->GetNode().ActiveSelf());
    EXPECT_FALSE(question->GetParts().BigImageObject->ActiveSelf());
    EXPECT_FALSE(question->GetParts().BtSelf->Interactable());

    // Turning the tips off drops the coloured caption, and the text is then the bare question.
    question->SetIsShowTips(false);
    question->Show(0.0f, 3);
    Run(0.05f);
    EXPECT_EQ(question->GetParts().TextTips->GetText(), "¿Jonás fue tragado por un gran pez?");

    question->Show(0.25f, 2);
    Run(0.25f);
    // A picture question sits 30 lower than a text question, at 216 instead of 246, and writes
    // into the second label while the first is emptied.
    EXPECT_EQ(question->GetNode().LocalPosition(), (Vec2{0, 216}));
    EXPECT_EQ(question->GetParts().TextTips->GetText(), "");
    EXPECT_EQ(question->GetParts().TextTips2->GetText(), "¿Qué muestra la imagen?");
    EXPECT_TRUE(question->GetParts().ImageTips->GetNode().ActiveSelf());
    EXPECT_TRUE(question->GetParts().TipsImage->GetNode().ActiveSelf());
    EXPECT_EQ(question->GetParts().ImageTips->Picture(), "LevelImages/arca_noe");
    EXPECT_FALSE(question->GetParts().TextNet->GetNode().ActiveSelf());
    EXPECT_TRUE(question->GetParts().BigImageObject->ActiveSelf());
    EXPECT_TRUE(question->GetParts().BtSelf->Interactable());
}

TEST_F(QuestionBoardTest, ThePictureSitsWhereTheBackgroundThemeWantsIt) {
    // The offsets below are relative to this place, so it is read before any theme moves the
    // picture.
    const Vec2 layout = question->ImageTipsLayoutPosition();
    struct Case {
        int theme;
        bool orlam;
        float dy;
        const char* back;
    };
    // The offset replaces the last one and does not add to it: theme 3 gives -8 whether or not the
    // variant is on. The variant changes the picture and offset of theme 0, while theme 3 keeps
    // its own background.
    const Case cases[] = {
        {0, false, 0, "Board/back_0"},  {1, false, 0, "Board/back_1"},     {3, false, -8, "Board/back_3"},
        {5, false, 10, "Board/back_5"}, {0, true, -8, "Board/orlam_back"}, {3, true, -8, "Board/back_3"},
    };
    for (const auto& c : cases) {
        data->SetThemeBackId(c.theme);
        question->SetIsOrlamGame(c.orlam);
        question->Show(0.0f, 2);
        EXPECT_EQ(question->GetParts().ImageTips->GetNode().LocalPosition(), (layout + Vec2{0, c.dy}))
            << c.theme << c.orlam;
        EXPECT_EQ(question->GetParts().ImgBack->Picture(), c.back);
    }
    Color text, outline;
    data->SetThemeFontId(2);
    data->GetGamrThemeFontColor(text, outline);
    // Setting the font theme only stores it; this call recolours the text already on the board.
    question->RefreshQuestionTheme();
    EXPECT_EQ(question->GetParts().TextTips2->GetColor(), text);
    for (const auto& list :
         {question->GetParts().BackSpr, question->GetParts().BackFrameSpr, question->GetParts().QuesSpr,
          question->GetParts().RightSpr, question->GetParts().WrongSpr}) {
        for (const auto& picture : list) {
            EXPECT_TRUE(engine->Assets().FindPicture(picture)) << picture;
        }
    }
}

TEST_F(QuestionBoardTest, TheVerdictBadgeFadesInAndHidesWithTheNextQuestion) {
    question->Show(0.0f, 1);
    question->ShowStates(false);
    EXPECT_EQ(question->GetParts().ImgStates->Picture(), "Board/badge_wrong");
    EXPECT_EQ(question->GetParts().TextStates->GetText(), "Incorrecto");
    EXPECT_EQ(question->GetParts().ImgStates->GetNode().Size(), (Vec2{120, 120}));
    // The fade lasts 0.2 s, so halfway the alpha lies strictly between its ends.
    Run(0.1f);
    EXPECT_GT(question->GetParts().CanvasGroup->Alpha(), 0.0f);
    EXPECT_LT(question->GetParts().CanvasGroup->Alpha(), 1.0f);
    Run(0.1f);
    EXPECT_FLOAT_EQ(question->GetParts().CanvasGroup->Alpha(), 1.0f);
    question->Show(0.25f, 2);
    // Read without stepping the clock: the old badge must be gone at once, or it would hang over
    // the new question during its delay.
    EXPECT_FLOAT_EQ(question->GetParts().CanvasGroup->Alpha(), 0.0f);
}

TEST_F(QuestionBoardTest, AnUnloadablePictureShowsThePlaceholderAndTheNoticeAndStaysAnswerable) {
    std::vector<bool> verdicts;
    AnswerBoardActions actions;
    actions.Verdict = [&](bool r) { verdicts.push_back(r); };
    answers->SetActions(actions);
    // The picture of order 4 is not among the shipped ones, so the placeholder and the notice must
    // appear without any loader's help.
    question->Show(0.25f, 4);
    answers->Show(0.25f, 4, true);
    Run(1.0f);
    EXPECT_EQ(question->GetParts().ImageTips->Picture(), question->GetParts().SpriteNet);
    EXPECT_TRUE(question->GetParts().ImageTips->GetNode().ActiveSelf());
    ASSERT_TRUE(question->GetParts().TextNet->GetNode().ActiveSelf());
    EXPECT_EQ(question->GetParts().TextNet->GetText(), "No hay conexión a internet. Revisa tu red.");
    Tap(Answer(0).GetNode());
    // The verdict takes its usual 1.65 s, so the missing picture neither blocks the answer nor
    // delays it.
    Run(1.65f);
    EXPECT_EQ(verdicts, std::vector<bool>{true});
}

TEST_F(QuestionBoardTest, AFetchedPictureWaitsOnTheLoaderAndLateAnswersAreIgnored) {
    GameSettings settings;
    // With this off the board asks the loader action for the picture and does not look in the
    // shipped assets.
    settings.ResIsNative = false;
    engine->Scenes().PersistentRoot().Find("DataManager")->Destroy();
    auto config = data->Catalogue().LevelAsset();
    data = &engine->Scenes().PersistentRoot().AddChild("Fetching").AddComponent<DataManager>(settings);
    data->Catalogue().SetLevelAsset(config);

    // The loader below only stores the callbacks, which lets the test decide when, and in what
    // order, a load fails or succeeds.
    std::function<void()> succ, fail;
    std::string asked;
    question->SetLoadLevelImageAction(
        [&](const std::string& name, Image&, std::function<void()> s, std::function<void()> f) {
            asked = name;
            succ = std::move(s);
            fail = std::move(f);
        });
    question->Show(0.0f, 2);
    Run(0.05f);
    EXPECT_EQ(asked, "arca_noe");
    EXPECT_EQ(question->GetParts().ImageTips->Picture(), question->GetParts().SpriteNet);
    fail();
    EXPECT_TRUE(question->GetParts().ImageTips->GetNode().ActiveSelf());
    EXPECT_TRUE(question->GetParts().TextNet->GetNode().ActiveSelf());
    // A success after a failure is still welcome while the same question is shown: it takes the
    // notice away again.
    succ();
    EXPECT_FALSE(question->GetParts().TextNet->GetNode().ActiveSelf());

    // The player moved on to a text question before the picture failed.
    question->Show(0.0f, 2);
    Run(0.05f);
    question->Show(0.0f, 1);
    Run(0.05f);
    // This callback belongs to a picture question that has left the board. Acting on it would put
    // a placeholder and a notice over a text question.
    fail();
    EXPECT_FALSE(question->GetParts().ImageTips->GetNode().ActiveSelf());
    EXPECT_FALSE(question->GetParts().TextNet->GetNode().ActiveSelf());
}

TEST_F(QuestionBoardTest, TheEnlargedPictureZoomsAndIgnoresTapsUntilItHasArrived) {
    question->Show(0.0f, 2);
    Run(0.05f);
    Node& picture = question->GetParts().ImageTips->GetNode();
    // Kept from before the zoom, because the panel must start at this point and return to it.
    const Vec2 from = picture.WorldPosition();
    Tap(question->GetParts().ImgBack->GetNode());
    ASSERT_TRUE(panel->GetNode().ActiveSelf());
    Node& shown = panel->GetParts().ShowImage->GetNode();
    EXPECT_EQ(panel->GetParts().ShowImage->Picture(), "LevelImages/arca_noe");
    EXPECT_EQ(panel->StartPoint(), from);
    EXPECT_FALSE(panel->IsClick());

    // The zoom takes 0.1 s, two steps, so this stops it halfway. The tap there must not close the
    // panel, and after the second step the picture is centred and taps count.
    Run(0.05f);
    Tap(shown); // mid-zoom: ignored
    Run(0.05f);
    EXPECT_TRUE(panel->IsClick());
    EXPECT_NEAR(shown.LocalScale().x, ShowImagePanel::kZoomScale, 1e-4f);
    EXPECT_NEAR(shown.WorldPosition().x, panel->GetNode().WorldPosition().x, 1e-3f);
    EXPECT_NEAR(shown.WorldPosition().y, panel->GetNode().WorldPosition().y, 1e-3f);
    EXPECT_TRUE(panel->GetNode().ActiveSelf());

    Tap(shown);
    EXPECT_FALSE(panel->IsClick());
    // The way back also takes two steps. The panel stays on after the first and turns off only
    // when the picture is back at its starting place and size.
    Run(0.05f);
    EXPECT_TRUE(panel->GetNode().ActiveSelf());
    Run(0.05f);
    EXPECT_FALSE(panel->GetNode().ActiveSelf());
    EXPECT_NEAR(shown.WorldPosition().y, from.y, 1e-3f);
    EXPECT_NEAR(shown.LocalScale().x, 1.0f, 1e-4f);

    // A text question has nothing to enlarge: the board's button is off.
    question->Show(0.0f, 1);
    Run(0.05f);
    Tap(question->GetParts().ImgBack->GetNode());
    EXPECT_FALSE(panel->GetNode().ActiveSelf());
}

TEST_F(QuestionBoardTest, TheTutorialLiftsTheBoardAboveItsMask) {
    question->SetInGuide(true);
    // The numbers are written out here, so a change to the board's sort orders has to be made in
    // this test as well.
    EXPECT_EQ(question->GetNode().SortOrder(), 20);
    question->SetInGuide(false);
    EXPECT_EQ(question->GetNode().SortOrder(), 1);
}

} // namespace
} // namespace Quenbrook
