#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/foundation/clock/PlayPauseSender.h"
#include "game/level/props/NoPropDialog.h"
#include "game/ui/rewards/FreeDiamondDialog.h"
#include "game/ui/settings/SettingDialog.h"
#include "game/ui/settings/ThemeDialog.h"
#include "tests/game/level/LevelSceneFixture.h"
#include "tests/game/ui/FaithPanelDouble.h"

namespace Quenbrook::Testing {
namespace {

// The one rule of the question clock, played in the real level scene with its real dialogs:
// it runs only between the end of its entrance and the verdict, only while nothing holds it, and
// a question gets one verdict.
struct QuestionClockRuleTest : LevelSceneFixture {
    TimeCount& Clock() { return *TimeCount::instance; }
    template <typename T> T& Dialog(const std::string& name) {
        return *Find("Canvas/" + name)->GetComponent<T>();
    }
    SettingDialog& Settings() { return Dialog<SettingDialog>("SettingDialog"); }
    ThemeDialog& Theme() { return Dialog<ThemeDialog>("ThemeDialog"); }
    FreeDiamondDialog& FreeDiamond() { return Dialog<FreeDiamondDialog>("FreeDiamondDialog"); }
    NoPropDialog& NoProp() { return Dialog<NoPropDialog>("NoPropDialog"); }
    // Closes a dialog as its player does: its close button, once the opening has settled.
    void TapClose(const std::string& dialog, const std::string& button = "BtClose") {
        Run(0.7f);
        Node* close = Find("Canvas/" + dialog)->FindDeep(button);
        ASSERT_NE(close, nullptr) << dialog;
        Tap(*close);
        Run(0.05f);
        EXPECT_FALSE(Find("Canvas/" + dialog)->IsActiveInHierarchy()) << dialog;
    }
    // The verdicts given so far in this scene, as analytics saw them.
    int verdicts = 0;
    int Verdicts() {
        for (const std::string& name : EventNames()) {
            auto endsWith = [&name](const std::string& end) {
                return name.size() > end.size() &&
                       name.compare(name.size() - end.size(), end.size(), end) == 0;
            };
            if (name.rfind("level:word:", 0) == 0 && (endsWith(":right") || endsWith(":wrong"))) {
                ++verdicts;
            }
        }
        return verdicts;
    }
    void CloseVideoEarly() {
        Run(1.0f);
        Node* close = engine->Scenes().PersistentRoot().FindDeep("BtAdClose");
        ASSERT_NE(close, nullptr);
        close->GetComponent<Button>()->Click();
        engine->Step(0.05f);
    }
};

TEST_F(QuestionClockRuleTest, NothingThatCoversTheQuestionStopsTheClockForGoodOrGivesASecondVerdict) {
    bool faithOpen = false;
    Features::instance->SetFaithPanel(std::make_unique<FlagFaithPanel>(&faithOpen));
    const float full = data->Deadline();
    struct Case {
        const char* what;
        std::function<void(QuestionClockRuleTest&)> play;
        // After the steps and a further minute: verdicts given, and whether the clock then runs.
        int verdicts;
        bool runsAfter;
    };
    const Case cases[] = {
        {"an answer at 0.3 s, before the clock has started",
         [](QuestionClockRuleTest& t) {
             t.Run(0.3f);
             t.Tap(t.WrongButton());
         },
         1, false},
        {"the theme dialog opened and closed in the 1.65 s after a tap",
         [](QuestionClockRuleTest& t) {
             t.WaitForQuestion();
             t.Tap(t.WrongButton());
             t.Run(0.2f);
             t.Theme().InitThemeDialogShow();
             t.TapClose("ThemeDialog", "CloseButton");
         },
         1, false},
        {"the free-diamond dialog opened and closed in the 1.65 s after a tap",
         [](QuestionClockRuleTest& t) {
             t.WaitForQuestion();
             t.Tap(t.WrongButton());
             t.Run(0.2f);
             t.FreeDiamond().Show();
             t.TapClose("FreeDiamondDialog");
         },
         1, false},
        {"the settings dialog opened during the entrance and closed",
         [full](QuestionClockRuleTest& t) {
             t.Run(0.3f);
             t.Settings().Show();
             t.Run(3.0f);
             EXPECT_EQ(t.Clock().LeftTime(), full);
             t.TapClose("SettingDialog");
         },
         1, true},
        {"the free-diamond video closed early",
         [](QuestionClockRuleTest& t) {
             t.WaitForQuestion();
             t.data->SetIsShowVideoDialog(true); // the button goes straight to the video
             t.Tap(*t.Find("Canvas")->FindDeep("BtAd"));
             EXPECT_FALSE(t.Clock().IsRunning());
             t.CloseVideoEarly();
         },
         1, true},
        {"the pause closed by the back key",
         [](QuestionClockRuleTest& t) {
             t.WaitForQuestion();
             t.Settings().Show();
             t.Run(0.7f);
             t.Settings().Close(); // what the back key does to a dialog
         },
         1, true},
        {"the faith panel open while a PlayPause [0] arrives",
         [&faithOpen](QuestionClockRuleTest& t) {
             t.WaitForQuestion();
             PlayPauseSender faith;
             faithOpen = true;
             faith.Pause();
             EnumEventSystem::SendEvent(EnumEvent::PlayPause, 0); // a reward dialog's resume
             t.Run(2.0f);
             EXPECT_FALSE(t.Clock().IsRunning());
             faithOpen = false;
             faith.Resume();
         },
         1, true},
        {"two dialogs open at once, the first opened closed first",
         [](QuestionClockRuleTest& t) {
             t.WaitForQuestion();
             t.Settings().Show();
             t.NoProp().Show(PropType::Hint, nullptr);
             t.Settings().Close();
             t.Run(1.0f);
             EXPECT_FALSE(t.Clock().IsRunning());
             t.TapClose("NoPropDialog");
         },
         1, true},
        {"two dialogs open at once, the last opened closed first",
         [](QuestionClockRuleTest& t) {
             t.WaitForQuestion();
             t.Settings().Show();
             t.NoProp().Show(PropType::Hint, nullptr);
             t.TapClose("NoPropDialog");
             t.Run(1.0f);
             EXPECT_FALSE(t.Clock().IsRunning());
             t.TapClose("SettingDialog");
         },
         1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Load();
        verdicts = 0;
        EventNames();
        c.play(*this);
        // Whatever was opened is closed now: a running clock counts the question out within the
        // minute (its one verdict); a stopped one must have had its verdict already.
        const bool running = Clock().IsRunning();
        EXPECT_EQ(running, c.runsAfter);
        EXPECT_EQ(Clock().Holds(), 0);
        Run(60.0f);
        EXPECT_EQ(Verdicts(), c.verdicts);
    }
}

TEST_F(QuestionClockRuleTest, ADialogDestroyedWithItsSceneGivesItsHoldBack) {
    Load();
    WaitForQuestion();
    Settings().Show();
    NoProp().Show(PropType::Delete, nullptr);
    EXPECT_EQ(Clock().Holds(), 2);
    Load(); // a scene change with both open
    WaitForQuestion();
    EXPECT_EQ(Clock().Holds(), 0);
    EXPECT_TRUE(Clock().IsRunning());
}

} // namespace
} // namespace Quenbrook::Testing
