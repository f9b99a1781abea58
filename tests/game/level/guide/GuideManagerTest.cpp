/*
 * Plays the tutorial in a loaded level scene by tapping the mask, the answers and the hint button,
 * and checks after the taps which step panel shows and which step number is stored. Each test
 * enters through StartNewPlayer, which writes the saved progress before the scene loads, so the
 * stored number decides where the tutorial takes up again. Panel and number are checked apart
 * because they can differ: step 5 is stored with the guide hidden, and 9 marks the end.
 */
#include "game/level/guide/GuideManager.h"

#include "game/level/props/BtProp.h"
#include "game/level/props/PropButtons.h"
#include "tests/game/level/LevelSceneFixture.h"

namespace Quenbrook::Testing {
namespace {

// A point of the mask clear of everything a step lifts, and above the banner.
constexpr Vec2 kOpenMask{0.0f, -470.0f};

struct GuideManagerTest : LevelSceneFixture {
    // The progress must be stored before Load, since the guide picks its first step from it. The
    // run ends 0.05 s past the guide's delay, when the first panel is up. A test may call this
    // twice to act out a player who leaves and returns.
    void StartNewPlayer(int storedStep = 0) {
        data->SetGuideNormal(false);
        data->SetGuideNormalStep(storedStep);
        Load();
        Run(MainManager::kGuideDelay + 0.05f);
    }
    GuideManager& Guide() { return *GuideManager::Instance; }
    void TapAt(Vec2 p) {
        engine->Input().PointerDown(p);
        engine->Input().PointerUp(p);
    }
    void TapMask() { TapAt(kOpenMask); }
    // The one step panel on show, or "" when none is.
    std::string ShownStep() {
        std::string shown;
        for (const char* name : {"Step1", "Step2", "Step3", "Step4", "Step6", "Step7", "Step8"}) {
            Node* panel = Find(std::string("Canvas/GuideManager/") + name);
            if (panel && panel->IsActiveInHierarchy()) {
                // Names are joined and not returned at the first hit, so two panels on show at
                // once give "Step1Step2" and fail a comparison with either name.
                shown += name;
            }
        }
        return shown;
    }
    // The hand hangs under the canvas and not under the guide, so hiding the guide does not hide
    // it; the tests check both.
    Node& Hand() { return *Find("Canvas/GuideHand"); }
};

TEST_F(GuideManagerTest, AFirstLevelWalksThroughTheQuestionTheTimerAndTheRightAnswer) {
    StartNewPlayer();
    EXPECT_EQ(ShownStep(), "Step1");
    EXPECT_EQ(data->GuideNormalStep(), 1);
    EXPECT_FALSE(Find("Canvas/PropButtons/BtPropHint")->ActiveSelf());

    TapMask();
    EXPECT_EQ(ShownStep(), "Step2");
    EXPECT_EQ(data->GuideNormalStep(), 2);
    TapMask();
    EXPECT_EQ(ShownStep(), "Step3");
    TapMask();
    EXPECT_EQ(ShownStep(), "Step4");
    EXPECT_EQ(data->GuideNormalStep(), 4);
    EXPECT_FALSE(TimeCount::instance->IsRunning());

    // The hand points at the lifted right answer; the other answers stay behind the shield.
    ASSERT_TRUE(Hand().IsActiveInHierarchy());
    EXPECT_EQ(Hand().LocalScale().x, 1.0f);
    EXPECT_LT(WrongButton().Alpha(), 1.0f);
    TapMask();
    Tap(WrongButton());
    EXPECT_FALSE(AnswerBoard::instance->IsAnswered());
    EXPECT_EQ(ShownStep(), "Step4");

    Tap(RightButton());
    EXPECT_TRUE(AnswerBoard::instance->IsAnswered());
    EXPECT_EQ(data->GuideNormalStep(), 5);
    EXPECT_FALSE(Guide().GetNode().ActiveSelf());
    EXPECT_FALSE(Hand().ActiveSelf());
    // Everything the step dimmed or lifted has to be put back, or the next question would start
    // with pale answers and the board above its usual layer.
    EXPECT_EQ(WrongButton().Alpha(), 1.0f);
    EXPECT_EQ(AnswerBoard::instance->GetNode().SortOrder(), 0);
    EXPECT_FALSE(data->GuideNormal());
    // The next question runs its timer as usual.
    Run(AnswerItem::kVerdictDelay + 1.0f);
    EXPECT_TRUE(TimeCount::instance->IsRunning());
}

TEST_F(GuideManagerTest, APlayerWhoLeftDuringStepTwoStartsAgainAtStepOne) {
    StartNewPlayer();
    TapMask();
    ASSERT_EQ(data->GuideNormalStep(), 2);
    StartNewPlayer(data->GuideNormalStep());
    EXPECT_EQ(ShownStep(), "Step1");
    EXPECT_EQ(data->GuideNormalStep(), 1);
}

TEST_F(GuideManagerTest, TheNextLevelAnimatesTheHintAndTeachesItWithTheHandBesideTheButton) {
    // Step 5 is what the first level leaves in store, so this is the same player one level on; the
    // guide goes to step 7 with no tap.
    StartNewPlayer(5);
    EXPECT_EQ(ShownStep(), "Step7");
    EXPECT_EQ(data->GuideNormalStep(), 7);
    Node& picture = *Find("Canvas/GuideManager/Step7");
    EXPECT_EQ(picture.LocalScale().x, 0.0f);
    Run(GuideManager::kStep7Wait + GuideManager::kStep7Grow);
    EXPECT_NEAR(picture.LocalScale().x, GuideManager::kStep7Scale, 0.01f);
    Run(GuideManager::kStep7Fade + 0.05f);
    EXPECT_EQ(ShownStep(), "Step8");
    EXPECT_EQ(data->GuideNormalStep(), 8);
    ASSERT_TRUE(Hand().IsActiveInHierarchy());
    // Turned to point in from the left, so that the button's caption and count stay in view.
    EXPECT_EQ(Hand().LocalScale().x, 1.0f);
    EXPECT_EQ(Hand().LocalRotation(), GuideManager::kHintHandTurn);

    Tap("Canvas/PropButtons/BtPropHint");
    EXPECT_EQ(data->GuideNormalStep(), 9);
    EXPECT_TRUE(data->GuideNormal());
    EXPECT_FALSE(Main().IsGuide());
    EXPECT_FALSE(Guide().GetNode().ActiveSelf());
    // The hint itself works as usual.
    EXPECT_TRUE(AnswerBoard::instance->IsAnswered());
    EXPECT_EQ(Find("Canvas/PropButtons")->SortOrder(), 6);
}

TEST_F(GuideManagerTest, ATapDuringTheAnimationHidesItAndItsEndStillBringsTheHint) {
    StartNewPlayer(7);
    Run(0.2f);
    TapMask();
    EXPECT_FALSE(Guide().GetNode().ActiveSelf());
    EXPECT_EQ(data->GuideNormalStep(), 7);
    // The tap came 0.2 s into the animation, so a full length from here surely passes its end.
    // Step8 counts as shown only if the guide's own node is active again.
    Run(GuideManager::kStep7Wait + GuideManager::kStep7Grow + GuideManager::kStep7Fade);
    EXPECT_EQ(ShownStep(), "Step8");
    EXPECT_EQ(data->GuideNormalStep(), 8);
}

TEST_F(GuideManagerTest, AFinishedTutorialShowsNothing) {
    // StartNewPlayer clears the finished flag, so the stored 9 alone has to keep the tutorial
    // away.
    StartNewPlayer(9);
    EXPECT_EQ(ShownStep(), "");
    EXPECT_FALSE(Guide().IsNormalGuide());
}

} // namespace
} // namespace Quenbrook::Testing
