/*
 * Drives the settings and theme dialogs inside a running level, and checks what they do to the
 * question clock, the stored choices, the logged events and the drawn boards. The fixture turns a
 * slash-separated query into a node, which helpers then tap or test for visibility. A typical test
 * loads the level, waits for the question so that the clock runs, opens a dialog, runs the settle
 * time and then acts. Events and effects are emptied by reading them, so old ones are discarded
 * before the step being measured.
 */
#include <gtest/gtest.h>

#include "engine/audio/RecordingAudioDevice.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/ui/base/Palette.h"
#include "game/ui/boards/BoardSurfaces.h"
#include "game/ui/boards/QuestionBoard.h"
#include "game/ui/settings/SettingDialog.h"
#include "game/ui/settings/ThemeDialog.h"
#include "tests/game/level/LevelSceneFixture.h"

namespace Quenbrook::Testing {
namespace {

struct LevelSettingsTest : LevelSceneFixture {
    // A driver-style query: each name found at any depth below the one before it.
    Node* Q(const std::string& query) {
        // For "SettingDialog/TextTitle" this finds SettingDialog anywhere under the scene root,
        // then TextTitle anywhere under that node. A name that is not found leaves node null,
        // which ends the loop and is the result.
        Node* node = &engine->Scenes().SceneRoot();
        size_t from = 0;
        while (node && from <= query.size()) {
            size_t slash = query.find('/', from);
            std::string name =
                query.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
            node = node->FindDeep(name);
            // After the last name, from is set one past the query's length, which ends the loop.
            // With "A/B" it goes 0, 2, 4 against a length of 3.
            from = slash == std::string::npos ? query.size() + 1 : slash + 1;
        }
        return node;
    }
    void TapQ(const std::string& query) {
        Node* node = Q(query);
        // A failed ASSERT leaves just this helper: the test is marked as failed but carries on
        // with its next line.
        ASSERT_NE(node, nullptr) << query;
        Tap(*node);
    }
    // Looks the dialog up on each call, so no reference outlives a scene change. The level must be
    // loaded, as the result is dereferenced unchecked.
    SettingDialog& Settings() { return *Q("SettingDialog")->GetComponent<SettingDialog>(); }
    bool Shown(const std::string& query) {
        Node* node = Q(query);
        // A node that does not exist counts as not shown, the same as an inactive one.
        return node && node->IsActiveInHierarchy();
    }
    std::vector<std::string> Effects() {
        // The cast relies on the fixture's engine running with the recording device.
        return static_cast<RecordingAudioDevice&>(engine->Audio()).TakeEffects();
    }
    std::string AnswerPicture() { return Answer(0).GetParts().ImgSelf->Picture(); }
};

TEST_F(LevelSettingsTest, ThePauseDialogHoldsTheClockUntilCloseOrResume) {
    Load();
    WaitForQuestion();
    // The clock has to be running first, or the later stillness would say nothing about the
    // dialog.
    ASSERT_TRUE(TimeCount::instance->IsRunning());
    ASSERT_TRUE(Shown("GameHead/Container/BtSetting"));
    EventNames();

    TapQ("GameHead/Container/BtSetting");
    EXPECT_TRUE(Settings().IsOpen());
    Run(DialogBase::kSettleTime);
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"level:click:pause"}));
    EXPECT_EQ(Q("SettingDialog/TextTitle")->GetComponent<Text>()->GetText(), language->GetTextById(11));
    // Play keeps its own row: back to home and resume instead of rate and feedback.
    EXPECT_FALSE(Shown("SettingDialog/BtRate"));
    EXPECT_FALSE(Shown("SettingDialog/BtFeedback"));
    EXPECT_FALSE(Shown("SettingDialog/BtQuitGame"));
    EXPECT_TRUE(Shown("SettingDialog/BtBackHome"));
    EXPECT_TRUE(Shown("SettingDialog/BtContinue"));
    EXPECT_TRUE(Shown("SettingDialog/BtTheme"));

    // Five seconds pass with the dialog open and the time left must not move. After closing, one
    // second is enough to bring it below this value, which shows that the clock really counts
    // again and does not merely report that it runs.
    const float left = TimeCount::instance->LeftTime();
    Run(5.0f);
    EXPECT_FLOAT_EQ(TimeCount::instance->LeftTime(), left);

    TapQ("SettingDialog/BtClose");
    EXPECT_FALSE(Settings().IsOpen());
    EXPECT_TRUE(TimeCount::instance->IsRunning());
    Run(1.0f);
    EXPECT_LT(TimeCount::instance->LeftTime(), left);
    EXPECT_TRUE(EventNames().empty()); // closing logs nothing

    // Opened directly and not through the pause button, so no level:click:pause is logged and the
    // final check finds the resume event alone.
    Settings().Show();
    Run(DialogBase::kSettleTime);
    EXPECT_FALSE(TimeCount::instance->IsRunning());
    TapQ("SettingDialog/BtContinue");
    EXPECT_FALSE(Settings().IsOpen());
    EXPECT_TRUE(TimeCount::instance->IsRunning());
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"level:click:resume"}));
}

TEST_F(LevelSettingsTest, AClockThePauseFoundStoppedStaysStoppedWhenItCloses) {
    Load();
    WaitForQuestion();
    TapQ("Answer0"); // the answer board stops the clock while the answer flips
    ASSERT_FALSE(TimeCount::instance->IsRunning());
    // The dialog opens on a clock that something else stopped. Closing must give back the state it
    // found; starting the clock regardless would let time run during the answer's flip.
    Settings().Show();
    Run(DialogBase::kSettleTime);
    Settings().OnClickBtClose();
    EXPECT_FALSE(TimeCount::instance->IsRunning());

    // The next opening looks afresh: a running clock is held and given back.
    Run(2.0f);
    ASSERT_TRUE(TimeCount::instance->IsRunning());
    // The second Show meets a clock that the first one has already stopped. Were that taken as the
    // state to give back, the resume below would leave the clock standing.
    Settings().Show();
    Settings().Show();
    EXPECT_FALSE(TimeCount::instance->IsRunning());
    Settings().OnClickBtResume();
    EXPECT_TRUE(TimeCount::instance->IsRunning());
}

TEST_F(LevelSettingsTest, TheSwitchesArePersistedAndTheClickFollowsTheNewSoundSwitch) {
    Load();
    Settings().Show();
    Run(DialogBase::kSettleTime);
    EXPECT_TRUE(Shown("SettingDialog/MusicOn"));
    EXPECT_FALSE(Shown("SettingDialog/MusicOff"));
    Effects();
    EventNames();

    TapQ("SettingDialog/BtMusic");
    // The default of -1 tells a switch that was never stored from one stored as 0.
    EXPECT_EQ(engine->Store().GetInt(AudioManager::kMusicStatusKey, -1), 0);
    EXPECT_TRUE(Shown("SettingDialog/MusicOff"));
    // Switching the music off leaves the click audible, as that follows the sound switch.
    EXPECT_EQ(Effects(), (std::vector<std::string>{"Click"}));

    TapQ("SettingDialog/BtSound");
    EXPECT_EQ(engine->Store().GetInt(AudioManager::kSoundStatusKey, -1), 0);
    EXPECT_TRUE(Shown("SettingDialog/SoundOff"));
    EXPECT_TRUE(Effects().empty()); // switched off before the click

    TapQ("SettingDialog/BtSound");
    EXPECT_EQ(engine->Store().GetInt(AudioManager::kSoundStatusKey, -1), 1);
    EXPECT_EQ(Effects(), (std::vector<std::string>{"Click"})); // switched on before the click
    TapQ("SettingDialog/BtMusic");
    EXPECT_EQ(engine->Store().GetInt(AudioManager::kMusicStatusKey, -1), 1);
    // The event names the switch and not its new state, so turning it off and on logs the same
    // text twice.
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"setting:click:music", "setting:click:sound",
                                                      "setting:click:sound", "setting:click:music"}));

    // A new dialog reads the stored switches.
    audio->SetSoundStatus(false);
    Settings().Close();
    Settings().Show();
    Run(DialogBase::kSettleTime);
    EXPECT_TRUE(Shown("SettingDialog/SoundOff"));
    EXPECT_FALSE(Shown("SettingDialog/SoundOn"));
}

TEST_F(LevelSettingsTest, BackToHomeAsksForAnInterstitialOnlyThroughItsGates) {
    struct Case {
        const char* name;
        const char* lastHomeInterstitial; // nullptr: never
        bool coolDown;
        bool ready;
        bool shown;
    };
    // An interstitial needs all three gates open: not yet shown today, no cool-down running, and
    // an ad ready. The last three rows each close one gate and leave the other two open, so a
    // failure points at the gate that was ignored.
    const Case cases[] = {
        {"first time, ready", nullptr, false, true, true},
        {"shown yesterday", "2026-12-22 00:00:00", false, true, true},
        {"shown today", "2026-12-23 00:00:00", false, true, false},
        {"cool-down running", nullptr, true, true, false},
        {"nothing loaded", nullptr, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load();
        WaitForQuestion();
        if (c.lastHomeInterstitial) {
            data->SetLastHomeInterstitialTime(c.lastHomeInterstitial);
        } else {
            // Without the key the player counts as never having had this ad, whatever an earlier
            // case left in the store.
            engine->Store().DeleteKey("LastHomeInterstitialTime");
        }
        data->SetLevelCD(c.coolDown);
        Network().SetReady(AdFormat::Interstitial, c.ready);
        // The counter carries on from case to case, so the check looks at its growth and not at
        // its value.
        const int before = engine->Store().GetInt("showadinterstitialcount", 0);
        EventNames();

        Settings().Show();
        Run(DialogBase::kSettleTime);
        TapQ("SettingDialog/BtBackHome");
        EXPECT_EQ(engine->Store().GetInt("showadinterstitialcount", 0), before + (c.shown ? 1 : 0));
        // The event is the same whether or not an ad follows.
        EXPECT_EQ(EventNames(), (std::vector<std::string>{"level:click:back"}));
        if (c.shown) {
            // Showing the ad also starts the cool-down, which was off when this case began.
            EXPECT_TRUE(data->LevelCD());
            // The date gate closes for the rest of the day.
            EXPECT_FALSE(data->HomeInterstitialDue());
        }
        // One short step is enough to arrive at the home scene in every case, so the change of
        // scene does not wait for the ad to be closed.
        engine->Step(0.05f);
        EXPECT_EQ(engine->Scenes().ActiveSceneName(), "Start");
        Run(4.0f);
        // The ad's close button sits under the persistent root, which is kept apart from the
        // scene. An ad still open would stay over the next case's level, so it is closed here.
        if (Node* close = engine->Scenes().PersistentRoot().FindDeep("BtAdClose");
            close && close->IsActiveInHierarchy()) {
            close->GetComponent<Button>()->Click();
        }
        // Ends a cool-down started by the ad or by the case itself before the next level loads.
        data->SetLevelCD(false);
    }
}

TEST_F(LevelSettingsTest, AThemeChoiceIsStoredAndRedrawsBothBoardsAtOnce) {
    Load();
    WaitForQuestion();
    // The pictures and colour before the choice are kept so that the test can prove a visible
    // change, and not just a match with what was there already.
    const std::string answerBefore = AnswerPicture();
    const std::string backBefore = QuestionBoard::instance->GetParts().ImgBack->Picture();
    const Color textBefore = Answer(0).GetParts().TextAnswer->GetColor();

    TapQ("PropButtons/BtTheme");
    ASSERT_TRUE(ThemeDialog::instance->IsOpen());
    EXPECT_FALSE(TimeCount::instance->IsRunning());
    Run(DialogBase::kSettleTime);
    EXPECT_TRUE(Shown("ThemeDialog/ButtonChoose0"));
    EXPECT_TRUE(Shown("ThemeDialog/FontChoose1")); // the stored default text colours

    // The three ids differ from one another, so a choice stored under the wrong key or drawn on
    // the wrong board would show.
    ThemeDialog::instance->OnButtonThemeButtonClick(3);
    ThemeDialog::instance->OnBackThemeButtonClick(4);
    ThemeDialog::instance->OnFontThemeButtonClick(2);
    EXPECT_EQ(engine->Store().GetInt("gamebuttonthemeid", -1), 3);
    EXPECT_EQ(engine->Store().GetInt("gamebackthemeid", -1), 4);
    EXPECT_EQ(engine->Store().GetInt("gamefontkthemeid", -1), 2);
    EXPECT_EQ(AnswerPicture(), "Board/answer_3_normal");
    EXPECT_NE(AnswerPicture(), answerBefore);
    EXPECT_EQ(QuestionBoard::instance->GetParts().ImgBack->Picture(), "Board/back_4");
    EXPECT_NE(QuestionBoard::instance->GetParts().ImgBack->Picture(), backBefore);
    EXPECT_EQ(Answer(0).GetParts().TextAnswer->GetColor(), data->Settings().ThemeFontTextColor[2]);
    EXPECT_NE(Answer(0).GetParts().TextAnswer->GetColor(), textBefore);
    // The question's text takes the text colour and keeps its own dark edge, which the caption
    // "Pregunta:" reads by; the board is drawn in the background theme's tint.
    EXPECT_EQ(QuestionBoard::instance->GetParts().TextTips->GetColor(),
              data->Settings().ThemeFontTextColor[2]);
    EXPECT_EQ(QuestionBoard::instance->GetParts().TextTips->OutlineColor(), Palette::Ink());
    EXPECT_EQ(QuestionBoard::instance->GetParts().ImgBack->GetColor(), BoardSurfaces::Back(4));
    // Exactly one of the six marks may be visible in each list: the new choice has to show its
    // mark and the former one has to lose it.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(Shown("ThemeDialog/ButtonChoose" + std::to_string(i)), i == 3) << i;
        EXPECT_EQ(Shown("ThemeDialog/BackChoose" + std::to_string(i)), i == 4) << i;
    }

    TapQ("ThemeDialog/CloseButton");
    EXPECT_FALSE(ThemeDialog::instance->IsOpen());
    EXPECT_TRUE(TimeCount::instance->IsRunning());
}

TEST_F(LevelSettingsTest, TheListsOpenScrolledToTheStoredChoicesAndScrollOnceSettled) {
    struct Case {
        int back, button;
        float backOffset, buttonOffset;
    };
    // Low ids leave a list at offset 0, and later ones move it: background 3 opens at 70 and 5 at
    // 160, button 2 at 45 and 4 at 95. The two lists have different offsets, so each is checked on
    // its own.
    for (const Case& c : {Case{0, 1, 0, 0}, Case{3, 2, 70, 45}, Case{5, 4, 160, 95}}) {
        SCOPED_TRACE(c.back);
        Load();
        // The ids are stored before the dialog is initialised, since that is when the lists take
        // their position.
        data->SetThemeBackId(c.back);
        data->SetThemeButtonId(c.button);
        ThemeDialog& theme = *ThemeDialog::instance;
        theme.InitThemeDialogShow();
        EXPECT_FLOAT_EQ(theme.GetParts().BackContent->Offset(), c.backOffset);
        EXPECT_FLOAT_EQ(theme.GetParts().ButtonContent->Offset(), c.buttonOffset);
        EXPECT_FALSE(theme.GetParts().BackContent->ScrollingEnabled());
        EXPECT_FALSE(theme.GetParts().ButtonContent->ScrollingEnabled());
        // The extra 0.05 seconds carries the run past the moment of settling, so the check does
        // not depend on rounding at the boundary.
        Run(DialogBase::kSettleTime + 0.05f);
        EXPECT_TRUE(theme.GetParts().BackContent->ScrollingEnabled());
        EXPECT_TRUE(theme.GetParts().ButtonContent->ScrollingEnabled());
        // Enabling the scrolling must not move the list away from the stored choice.
        EXPECT_FLOAT_EQ(theme.GetParts().BackContent->Offset(), c.backOffset);
        theme.Close();
    }
    // The themes have ids 0 to 5; an id past the end gives offset 0 and not a position beyond the
    // list.
    EXPECT_FLOAT_EQ(ThemeDialog::BackListOffset(6), 0.0f);
}

TEST_F(LevelSettingsTest, TheFirstBackgroundPreviewFollowsTheVariantBoard) {
    Load();
    ThemeDialog& theme = *ThemeDialog::instance;
    theme.InitThemeDialogShow();
    EXPECT_EQ(theme.GetParts().Back_1_Image->Picture(), "Board/back_0");
    EXPECT_EQ(theme.GetParts().Frame_1_Image->Picture(), "Board/frame_0");
    theme.Close();
    // The flag changes while the dialog is closed, so the preview has to be chosen at each opening
    // and not once when the level loads.
    QuestionBoard::instance->SetIsOrlamGame(true);
    theme.InitThemeDialogShow();
    EXPECT_EQ(theme.GetParts().Back_1_Image->Picture(), "Board/orlam_back");
    EXPECT_EQ(theme.GetParts().Frame_1_Image->Picture(), "Board/orlam_frame");
}

TEST_F(LevelSettingsTest, TheSettingsThemeButtonHandsOverWithoutLettingTheClockRun) {
    Load();
    WaitForQuestion();
    Settings().Show();
    Run(DialogBase::kSettleTime);
    TapQ("SettingDialog/BtTheme");
    EXPECT_FALSE(Settings().IsOpen());
    EXPECT_TRUE(ThemeDialog::instance->IsOpen());
    // The settings were opened on a running clock and would normally start it again on closing.
    // Here the theme dialog is already taking over, so the clock must still be held.
    EXPECT_FALSE(TimeCount::instance->IsRunning());
}

} // namespace
} // namespace Quenbrook::Testing
