#include <cmath>
#include <string>
#include <vector>

#include "engine/platform/Platform.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInput.h"
#include "game/infinite/InfiniteAccountPanel.h"
#include "game/infinite/InfiniteAddLifePanel.h"
#include "game/infinite/InfiniteModeScene.h"
#include "game/infinite/InfiniteTime.h"
#include "game/infinite/InfiniteValues.h"
#include "game/ui/head/GameHead.h"
#include "game/ui/settings/SettingDialog.h"
#include "tests/game/infinite/InfiniteFixture.h"

namespace Quenbrook::Testing {
namespace {

// The scene over the shipped statements, played through taps on the simulated clock.
struct InfiniteSceneTest : InfiniteWorld {
    void SetUp() override {
        InfiniteWorld::SetUp();
        Data().SetDiamond(500);
        Data().SetPropTime(0);
        Data().SetPropHint(1);
    }
    void Load() {
        engine->Scenes().LoadScene("Infinite");
        engine->Scenes().ApplyPendingLoad();
        Frames(1);
        ASSERT_NE(InfiniteModeScene::instance, nullptr);
    }
    InfiniteModeScene& Scene() { return *InfiniteModeScene::instance; }
    InfiniteTime& Time() { return *InfiniteTime::instance; }
    const InfiniteModeScene::Parts& Parts() { return Scene().GetParts(); }
    // A touch down and up on the button, through hit testing as a player's finger.
    void Tap(Button* button) {
        ASSERT_NE(button, nullptr);
        const Vec2 point = button->GetNode().WorldPosition();
        engine->Input().PointerDown(point);
        engine->Input().PointerUp(point);
    }
    void WaitForAnswers() {
        for (int i = 0; i < 300 && !Scene().AnswerIsClick(); ++i) {
            Frames(1);
        }
        ASSERT_TRUE(Scene().AnswerIsClick());
    }
    void WaitUntilTimeBelow(float seconds) {
        for (int i = 0; i < 1200 && Time().CurrentTime() >= seconds; ++i) {
            Frames(1);
        }
    }
    Button* RightButton() {
        return Scene().CurrentAnswer() ? Parts().AnswerTrueButton : Parts().AnswerFalseButton;
    }
    Button* WrongButton() {
        return Scene().CurrentAnswer() ? Parts().AnswerFalseButton : Parts().AnswerTrueButton;
    }
    // Lets the bar run out of every heart it has.
    void RunOut() {
        for (int i = 0; i < 60 * 45 && !Scene().GameIsOver(); ++i) {
            Frames(1);
        }
        ASSERT_TRUE(Scene().GameIsOver());
    }
    bool Shown(const InfiniteAddLifePanel* panel) { return panel->GetNode().IsActiveInHierarchy(); }
    bool Shown(const InfiniteAccountPanel* panel) { return panel->GetNode().IsActiveInHierarchy(); }
    std::string Digits(const std::vector<Image*>& row) {
        std::string text;
        for (Image* digit : row) {
            if (digit->GetNode().ActiveSelf()) {
                text += digit->Picture().back();
            }
        }
        return text;
    }
};

TEST_F(InfiniteSceneTest, TheIntroLocksTheAnswersAndTheBarStartsFullWithThreeHearts) {
    Load();
    EXPECT_FALSE(Scene().AnswerIsClick());
    EXPECT_TRUE(Time().TimeIsPause());
    EXPECT_FALSE(Parts().Head->GetParts().TextLevel->GetNode().ActiveSelf());
    const int before = Scene().CurrentLevelItem()->ID;
    Tap(Parts().AnswerTrueButton); // during the intro: ignored
    EXPECT_EQ(Scene().CurrentLevelItem()->ID, before);
    WaitForAnswers();
    EXPECT_EQ(Time().HeartCount(), 3);
    EXPECT_NEAR(Time().CurrentTime(), 10.0f, 0.05f);
    EXPECT_EQ(Scene().CurrentLevelItem()->Difficult, 1);
    EXPECT_EQ(Parts().QuestionText->GetText(), Scene().CurrentLevelItem()->Tips);
}

TEST_F(InfiniteSceneTest, FiveRightAnswersScore250AndDoubleTheTimeTheyGiveUpToAFullBar) {
    Load();
    WaitForAnswers();
    WaitUntilTimeBelow(3.0f);
    const float adds[] = {1, 2, 4, 8, 16};
    const int diamondsBefore = Data().Diamond();
    int offered = 0;
    for (float add : adds) {
        WaitForAnswers();
        offered += Scene().CurrentDiamond();
        EXPECT_GE(Scene().CurrentDiamond(), 2);
        EXPECT_LE(Scene().CurrentDiamond(), 5);
        const float before = Time().CurrentTime();
        Tap(RightButton());
        EXPECT_NEAR(Time().CurrentTime(), std::min(before + add, 10.0f), 0.001f) << "adding " << add;
    }
    EXPECT_EQ(Scene().CurrentScoreCount(), 250);
    EXPECT_EQ(Scene().ScoreAddNumber(), 5);
    EXPECT_EQ(Parts().ScoreText->GetText(), "250");
    EXPECT_EQ(Scene().CurrentDiamondCount(), offered);
    EXPECT_EQ(Data().Diamond(), diamondsBefore + offered);
}

TEST_F(InfiniteSceneTest, AWrongAnswerWithLittleTimeLeftCostsAHeartOnTheNextFrame) {
    Load();
    WaitForAnswers();
    Tap(RightButton());
    WaitForAnswers();
    WaitUntilTimeBelow(1.5f);
    Tap(WrongButton());
    EXPECT_LT(Time().CurrentTime(), 0.0f);
    EXPECT_EQ(Time().HeartCount(), 3);
    EXPECT_EQ(Scene().ScoreAddNumber(), 0);
    Frames(1);
    EXPECT_EQ(Time().HeartCount(), 2);
    EXPECT_NEAR(Time().CurrentTime(), 10.0f, 0.001f);
    EXPECT_EQ(Scene().CurrentScoreCount(), 30);
}

TEST_F(InfiniteSceneTest, AHintScoresAndKeepsTheStreakASkipChangesNothingButTheStatement) {
    Load();
    WaitForAnswers();
    Tap(RightButton());
    WaitForAnswers();
    Tap(RightButton());
    WaitForAnswers();
    Tap(Parts().DropHintButton); // the owned hint
    EXPECT_EQ(Scene().CurrentScoreCount(), 30 + 40 + 50);
    EXPECT_EQ(Scene().ScoreAddNumber(), 3);
    EXPECT_EQ(Data().PropHint(), 0);
    WaitForAnswers();
    const int statement = Scene().CurrentLevelItem()->ID;
    const int diamonds = Data().Diamond();
    Tap(Parts().DropPassLevelButton);
    EXPECT_NE(Scene().CurrentLevelItem()->ID, statement);
    EXPECT_EQ(Scene().CurrentScoreCount(), 120);
    EXPECT_EQ(Scene().ScoreAddNumber(), 3);
    EXPECT_EQ(Data().Diamond(), diamonds - 20);
    // Taps during the transition are ignored, all but the time prop's.
    Tap(Parts().DropPassLevelButton);
    EXPECT_EQ(Data().Diamond(), diamonds - 20);
    const float before = Time().CurrentTime();
    Tap(Parts().DropAddTimeButton);
    EXPECT_EQ(Data().Diamond(), diamonds - 40);
    EXPECT_NEAR(Time().CurrentTime(), std::min(before + 5.0f, 10.0f), 0.001f);
}

TEST_F(InfiniteSceneTest, ARefusedPropChangesNothing) {
    Load();
    WaitForAnswers();
    Data().SetDiamond(19);
    Data().SetPropHint(0);
    const int statement = Scene().CurrentLevelItem()->ID;
    const float before = Time().CurrentTime();
    for (Button* prop : {Parts().DropAddTimeButton, Parts().DropHintButton, Parts().DropPassLevelButton}) {
        Tap(prop);
    }
    EXPECT_EQ(Data().Diamond(), 19);
    EXPECT_EQ(Scene().CurrentLevelItem()->ID, statement);
    EXPECT_EQ(Scene().CurrentScoreCount(), 0);
    EXPECT_TRUE(Scene().AnswerIsClick());
    EXPECT_NEAR(Time().CurrentTime(), before, 0.001f);
    // The prices show where no prop is owned.
    for (size_t slot = 0; slot < 3; ++slot) {
        EXPECT_TRUE(Parts().DropPrices[slot]->ActiveSelf()) << slot;
        EXPECT_FALSE(Parts().DropCountBadges[slot]->ActiveSelf()) << slot;
    }
}

TEST_F(InfiniteSceneTest, TheExtraLifeIsOfferedOnceAndTheOfferEndsTheGameAfterFiveSeconds) {
    Load();
    WaitForAnswers();
    RunOut();
    InfiniteAddLifePanel* offer = Parts().AddLifePanel;
    EXPECT_TRUE(Shown(offer));
    EXPECT_TRUE(Scene().IsAddLife());
    // The panel swallows taps: nothing behind it is paid for while the game is over.
    const int diamonds = Data().Diamond();
    Tap(Parts().DropAddTimeButton);
    EXPECT_EQ(Data().Diamond(), diamonds);

    Scene().AddLifeEvent(); // the video has paid
    offer->GetNode().SetActive(false);
    EXPECT_FALSE(Scene().GameIsOver());
    EXPECT_EQ(Time().HeartCount(), 1);
    EXPECT_TRUE(Parts().Time->GetParts().LightHeart->ActiveSelf());
    RunOut();
    EXPECT_FALSE(Shown(offer));
    EXPECT_TRUE(Shown(Parts().AccountPanel));
}

TEST_F(InfiniteSceneTest, AnUntouchedOfferGivesWayToTheEndPanelAfterFiveSeconds) {
    Load();
    WaitForAnswers();
    RunOut();
    Seconds(4.9f);
    EXPECT_TRUE(Shown(Parts().AddLifePanel));
    EXPECT_FALSE(Shown(Parts().AccountPanel));
    Seconds(0.2f);
    EXPECT_FALSE(Shown(Parts().AddLifePanel));
    EXPECT_TRUE(Shown(Parts().AccountPanel));
}

TEST_F(InfiniteSceneTest, ANewRecordShowsTheBadgeAndThePreviousBest) {
    engine->Store().SetInt(InfiniteValues::HighScore.key, 40);
    Load();
    WaitForAnswers();
    Tap(RightButton());
    WaitForAnswers();
    Tap(RightButton());
    RunOut();
    Tap(Parts().AddLifePanel->GetParts().SkipButton);
    const InfiniteAccountPanel::Parts& end = Parts().AccountPanel->GetParts();
    ASSERT_TRUE(Shown(Parts().AccountPanel));
    EXPECT_TRUE(end.HighScoreObject->ActiveSelf());
    EXPECT_EQ(Digits(end.CurrentScoreImages), "70");
    EXPECT_EQ(Digits(end.HighScoreImages), "40");
    EXPECT_EQ(Digits(end.DiamondImages), std::to_string(Scene().CurrentDiamondCount()));
    EXPECT_EQ(engine->Store().GetInt(InfiniteValues::HighScore.key, 0), 70);
}

TEST_F(InfiniteSceneTest, TheBackKeyPausesDeclinesTheOfferAndLeavesFromTheEndPanel) {
    // Today's interstitial was shown already: declining the offer brings none.
    Data().SetLastHomeInterstitialTime(Data().TodayText());
    Load();
    WaitForAnswers();
    EXPECT_TRUE(game->OnBackPressed()); // in play: the pause, as the head's button
    EXPECT_TRUE(Parts().Setting->IsOpen());
    EXPECT_TRUE(game->OnBackPressed()); // the pause closes again
    Seconds(0.1f);
    EXPECT_FALSE(Parts().Setting->IsOpen());
    RunOut();
    EXPECT_TRUE(game->OnBackPressed()); // declines the extra life
    EXPECT_FALSE(Shown(Parts().AddLifePanel));
    EXPECT_TRUE(Shown(Parts().AccountPanel));
    EXPECT_FALSE(Parts().Setting->IsOpen());
    EXPECT_TRUE(game->OnBackPressed()); // home
    engine->Scenes().ApplyPendingLoad();
    EXPECT_EQ(engine->Scenes().ActiveSceneName(), "Start");
}

TEST_F(InfiniteSceneTest, ALongNumberShowsAsTheLargestTheRowHolds) {
    Load();
    const auto& row = Parts().AccountPanel->GetParts().CurrentScoreImages;
    InfiniteAccountPanel::WriteNumber(row, Parts().AccountPanel->GetParts().NumberSprites, 123456789);
    EXPECT_EQ(Digits(row), "9999999");
    InfiniteAccountPanel::WriteNumber(row, Parts().AccountPanel->GetParts().NumberSprites, 305);
    EXPECT_EQ(Digits(row), "305");
}

TEST_F(InfiniteSceneTest, TheSettingsDialogAndALostFocusHoldTheBarUntilTheyClose) {
    Load();
    WaitForAnswers();
    SettingDialog& settings = *Parts().Setting;
    Parts().Head->OnClickBtSetting();
    const float held = Time().CurrentTime();
    Seconds(3.0f);
    EXPECT_TRUE(settings.IsOpen());
    EXPECT_FLOAT_EQ(Time().CurrentTime(), held);
    EXPECT_FALSE(Time().TimeIsPause()); // the dialog holds the bar; it never writes its pause
    settings.OnBack();
    Seconds(1.0f);
    EXPECT_LT(Time().CurrentTime(), held - 0.5f);

    engine->GetPlatform().NotifyFocus(false);
    EXPECT_TRUE(settings.IsOpen());
    const float away = Time().CurrentTime();
    Seconds(2.0f);
    EXPECT_FLOAT_EQ(Time().CurrentTime(), away);
}

} // namespace
} // namespace Quenbrook::Testing
