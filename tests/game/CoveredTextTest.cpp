// Nothing drawn covers what the player must read: every scene and dialog is walked through the
// node tree in draw order, as the driver sees it, and a text with a later element over it fails.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "engine/Engine.h"
#include "engine/driver/NodeQuery.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Game.h"
#include "game/foundation/content/PropType.h"
#include "game/foundation/text/PlayerTips.h"
#include "game/level/results/ChapterRewardDialog.h"
#include "game/level/results/RecoveryDialog.h"
#include "game/services/SdkManager.h"
#include "game/ui/rewards/RewardDialog.h"
#include "game/ui/rewards/RewardVideoDialog.h"
#include "game/ui/settings/ThemeDialog.h"
#include "game/ui/tips/TipsFloatDialog.h"
#include "tests/support/DrawnRects.h"
#include "tests/support/DriverProcess.h"
#include "tests/support/TaskDialogOff.h"

namespace Quenbrook::Testing {
namespace {

// Under the tutorial's mask the player still reads the question and the answers.
const CoverRules kTutorial{{"QuestionBoard", "AnswerBoard"}, {"BigImageObject"}, {}};
const CoverRules kPlay{{}, {"BigImageObject"}, {}};
const CoverRules kTip{{}, {"BigImageObject"}, {"FloatDialog"}};

struct CoveredTextTest : ::testing::Test {
    std::unique_ptr<Engine> engine;
    std::unique_ptr<Game> game;
    std::unique_ptr<ShippedFonts> fonts;

    // STORED: values of the save the run starts from.
    void Start(bool pastTutorial, const std::vector<std::pair<std::string, int>>& stored = {}) {
        EngineSetup setup;
        setup.clock = Clock::Simulated({2026, 12, 23, 10, 0, 0});
        setup.persistentDir = FreshTempDir("covered-text");
        engine = std::make_unique<Engine>(std::move(setup));
        engine->Store().SetInt("SP_GuideNormal", pastTutorial ? 1 : 0);
        Testing::OpenTodaysChest(engine->Store(), "2026-12-23");
        Testing::CheckedInToday(engine->Store(), "2026-12-23");
        for (const auto& [key, value] : stored) {
            engine->Store().SetInt(key, value);
        }
        game = std::make_unique<Game>(*engine);
        game->Start();
        engine->Scenes().ApplyPendingLoad();
        fonts = std::make_unique<ShippedFonts>(engine->Assets());
        ASSERT_TRUE(engine->Assets().FindFont(FontStyle::Regular).has_value());
    }
    void TearDown() override {
        game.reset();
        engine.reset();
    }
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60); ++i) {
            engine->Step(1.0f / 60.0f);
        }
    }
    Node* Find(const std::string& query) { return FindByQuery(engine->Scenes().Roots(), query); }
    void Tap(const std::string& query) {
        Node* node = Find(query);
        ASSERT_NE(node, nullptr) << query;
        Vec2 p = node->WorldPosition();
        engine->Input().PointerDown(p);
        engine->Input().PointerUp(p);
    }
    void Walk(const std::string& screen, const CoverRules& rules = kPlay) {
        std::ostringstream out;
        for (const CoveredText& c : FindCoveredTexts(engine->Scenes().Roots(), fonts->Measurer(), rules)) {
            out << "\n  " << c.text << " under " << c.by;
        }
        EXPECT_EQ(out.str(), "") << screen;
    }
    // The answer buttons stand where the shuffle put them; Answer0 is always the right one.
    void AnswerRight() {
        Tap("AnswerBoard/Answer0");
        Seconds(2.8f);
    }
    void Home(const std::vector<std::pair<std::string, int>>& stored = {}) {
        Start(true, stored);
        Seconds(3);
        ASSERT_EQ(engine->Scenes().ActiveSceneName(), "Start");
    }
    // A level past its entrance, its first question's clock running.
    void Level(const std::vector<std::pair<std::string, int>>& stored = {}) {
        Home(stored);
        engine->Scenes().LoadScene("Main");
        engine->Scenes().ApplyPendingLoad();
        Seconds(2);
    }
    // A scene object by name, shown or not.
    template <typename T> T& Get(const std::string& name) {
        Node* node = engine->Scenes().SceneRoot().FindDeep(name);
        EXPECT_NE(node, nullptr) << name;
        return *node->GetComponent<T>();
    }
};

TEST_F(CoveredTextTest, TheHomeScreenAndItsSettings) {
    Start(true);
    Seconds(3);
    ASSERT_EQ(engine->Scenes().ActiveSceneName(), "Start");
    Walk("home");
    Tap("HomePart/BtSetting");
    Seconds(1);
    Walk("home settings");
    // The half-row buttons' captions keep clear of the rounded ends at a readable size.
    for (const std::string name : {"BtRate", "BtFeedback"}) {
        Node* button = Find("SettingDialog/" + name);
        ASSERT_NE(button, nullptr) << name;
        auto ink = InkOf(*button->Find("Text")->GetComponent<Text>(), fonts->Measurer());
        ASSERT_TRUE(ink.has_value()) << name;
        CanvasRect face = NodeRect(*button);
        const float ends = face.Height() * 0.25f;
        EXPECT_TRUE(
            (CanvasRect{face.left + ends, face.bottom, face.right - ends, face.top}.Contains(ink->rect)))
            << name << " runs into its ends: " << ink->rect.left << ".." << ink->rect.right << " in "
            << face.left << ".." << face.right;
        EXPECT_GE(ink->fittedSize, 30) << name;
    }
    // The interstitial shown over the home screen (back from a level).
    ASSERT_TRUE(SdkManager::instance->ShowAdInterstitial(nullptr, "chaping"));
    Seconds(0.5f);
    Walk("interstitial over home");
}

TEST_F(CoveredTextTest, ALevelFromItsEntranceToItsResults) {
    Start(true);
    Seconds(3);
    engine->Scenes().LoadScene("Main");
    engine->Scenes().ApplyPendingLoad();
    // The boards and the prop bar slide in: nothing may cross a caption on the way.
    for (int frame = 0; frame < 24; ++frame) {
        Seconds(0.05f);
        Walk("level entrance at " + std::to_string(frame * 50) + " ms");
    }
    Seconds(0.5f);
    Walk("a picture question");

    // The verdict badge of the picture question, beside its magnifier.
    Tap("AnswerBoard/Answer0");
    Seconds(1.5f); // the diamonds and the faith have flown; the verdict is still up
    ASSERT_GT(Find("QuestionBoard/StatesGroup")->WorldAlpha(), 0.9f);
    Walk("the verdict");
    Seconds(1.3f);
    Walk("a text question");

    Tap("GameHead/Container/BtSetting");
    Seconds(1);
    Walk("pause");
    Tap("SettingDialog/BtContinue");
    Seconds(0.5f);
    Tap("PropButtons/BtTheme");
    Seconds(1);
    Walk("themes");
    Tap("ThemeDialog/CloseButton");
    Seconds(0.5f);

    AnswerRight();
    AnswerRight();
    Seconds(1.5f);
    ASSERT_NE(Find("LevelCompleteDialog"), nullptr);
    Walk("level complete");

    ASSERT_TRUE(SdkManager::instance->ShowAdInterstitial(nullptr, "chaping"));
    Seconds(0.5f);
    Walk("interstitial over a level");
}

TEST_F(CoveredTextTest, EveryStepOfTheTutorial) {
    Start(false);
    Seconds(3);
    Tap("HomePart/BtPlay");
    Seconds(1.4f);
    for (int step = 1; step <= 3; ++step) {
        ASSERT_NE(Find("GuideManager/Step" + std::to_string(step)), nullptr) << step;
        Walk("tutorial step " + std::to_string(step), kTutorial);
        Tap("GuideManager/Step" + std::to_string(step));
        Seconds(0.5f);
    }
    ASSERT_NE(Find("GuideManager/Step4"), nullptr);
    Walk("tutorial step 4", kTutorial);

    // The rest of the first level, then the hint lesson of the second.
    AnswerRight();
    AnswerRight();
    AnswerRight();
    Seconds(1.2f);
    Tap("LevelCompleteDialog/BtNext");
    Seconds(0.1f);
    for (int i = 0; i < 60 && !Find("GuideManager/Step8"); ++i) {
        Seconds(0.1f);
    }
    ASSERT_NE(Find("GuideManager/Step8"), nullptr);
    Seconds(0.5f);
    Walk("tutorial step 8", kTutorial);
}

// One screen of the walk: how a fresh run reaches it, and the object that shows it is up.
struct Screen {
    const char* name;
    std::function<void(CoveredTextTest&)> reach;
    std::string shown;
    CoverRules rules = kPlay;
};

std::ostream& operator<<(std::ostream& out, const Screen& s) {
    return out << s.name;
}

struct CoveredScreens : CoveredTextTest, ::testing::WithParamInterface<Screen> {};

TEST_P(CoveredScreens, NoTextIsCovered) {
    const Screen& screen = GetParam();
    screen.reach(*this);
    ASSERT_NE(Find(screen.shown), nullptr) << screen.shown;
    Walk(screen.name, screen.rules);
}

const std::vector<GoodsInfo> kEveryGood{{static_cast<int>(PropType::Time), 1},
                                        {static_cast<int>(PropType::Hint), 2},
                                        {static_cast<int>(PropType::Delete), 3},
                                        {static_cast<int>(PropType::Diamond), 250}};
// Nothing left of any prop, and too few diamonds to buy one.
const std::vector<std::pair<std::string, int>> kPropsSpent{
    {"PropHint", 0}, {"PropTime", 0}, {"PropDeleteAnswer", 0}, {"Diamond", 5}};

void Settle(CoveredTextTest& t) {
    t.Seconds(DialogBase::kSettleTime + 0.1f);
}
// A miss after a right first answer offers the recovery video.
void MissTheSecond(CoveredTextTest& t) {
    t.Level();
    t.AnswerRight();
    t.Tap("AnswerBoard/Answer1");
    t.Seconds(3);
}
// The fourth level of a chapter answered through.
void FinishAChapter(CoveredTextTest& t) {
    t.Level({{"EnglishCurrentLevel", 4}, {"PicPieces", 3}});
    for (int i = 0; i < 3; ++i) {
        t.AnswerRight();
    }
    t.Seconds(1.5f);
}
void OpenThemes(CoveredTextTest& t, int back, int button, int font) {
    t.Level({{"gamebackthemeid", back}, {"gamebuttonthemeid", button}, {"gamefontkthemeid", font}});
    t.Tap("PropButtons/BtTheme");
    Settle(t);
}
// The endless game from the home button, past its intro.
void Endless(CoveredTextTest& t, const std::vector<std::pair<std::string, int>>& stored = {}) {
    t.Home(stored);
    t.Tap("BtInfiniteMode");
    t.Seconds(1.5f);
}
// The endless game with its last heart gone.
void EndlessOver(CoveredTextTest& t) {
    Endless(t);
    t.Seconds(31);
}
void FloatATip(CoveredTextTest& t) {
    PlayerTips::Float(PlayerTips::kNoPropLeft);
    t.Seconds(TipsFloatDialog::kRiseDelay + TipsFloatDialog::kRiseTime * 0.5f);
}

const Screen kScreens[] = {
    {"FailAfterAMissOnTheFirst",
     [](CoveredTextTest& t) {
         t.Level();
         t.Tap("AnswerBoard/Answer1");
         t.Seconds(3);
     },
     "FailDialog/BtRetry"},
    {"RecoveryOffer",
     [](CoveredTextTest& t) {
         MissTheSecond(t);
         t.Seconds(0.2f);
     },
     "RecoveryDialog/BtRecover"},
    {"RecoveryWithItsNoButton",
     [](CoveredTextTest& t) {
         MissTheSecond(t);
         t.Seconds(RecoveryDialog::kNoButtonAfter + 0.5f);
     },
     "RecoveryDialog/BtNo"},
    {"ChapterReward", [](CoveredTextTest& t) { FinishAChapter(t); }, "ChapterRewardDialog"},
    {"ChapterRewardWithItsNoButton",
     [](CoveredTextTest& t) {
         FinishAChapter(t);
         t.Seconds(ChapterRewardDialog::kNoButtonAfter + 0.5f);
     },
     "ChapterRewardDialog/BtNo"},
    {"NoPropDialog",
     [](CoveredTextTest& t) {
         t.Level(kPropsSpent);
         t.Tap("PropButtons/BtPropHint");
         Settle(t);
     },
     "NoPropDialog/BtVideo"},
    {"FreeDiamondDialog",
     [](CoveredTextTest& t) {
         t.Level();
         t.Tap("PropButtons/BtAd");
         Settle(t);
     },
     "FreeDiamondDialog/BtClose"},
    {"RewardVideoDialog",
     [](CoveredTextTest& t) {
         t.Level();
         t.Get<RewardVideoDialog>("RewardVideoDialog").Show(VideoType::Shop, 25, false, {});
         Settle(t);
     },
     "RewardVideoDialog/BtClose"},
    {"RewardDialogInALevel",
     [](CoveredTextTest& t) {
         t.Level();
         t.Get<RewardDialog>("RewardDialog").Show("", kEveryGood, false, {});
         Settle(t);
     },
     "RewardDialog/BtOK"},
    {"RewardDialogAtHome",
     [](CoveredTextTest& t) {
         t.Home();
         t.Get<RewardDialog>("RewardDialog").Show("", kEveryGood, false, {});
         Settle(t);
     },
     "RewardDialog/BtOK"},
    {"QuitDialogByTheBackKey",
     [](CoveredTextTest& t) {
         t.Home();
         t.game->OnBackPressed();
         Settle(t);
     },
     "QuitDialog/BtNo"},
    {"QuitDialogFromTheSettings",
     [](CoveredTextTest& t) {
         t.Home();
         t.Tap("HomePart/BtSetting");
         Settle(t);
         t.Tap("SettingDialog/BtQuitGame");
         Settle(t);
     },
     "QuitDialog/BtNo"},
    {"AllLevelsCleared",
     [](CoveredTextTest& t) {
         t.Home({{"EnglishCurrentChapter", 1000}});
         t.Tap("HomePart/BtPlay");
         Settle(t);
     },
     "NoLevelDialog/BtClose"},
    // The lists scroll to the stored choices: both ends of each.
    {"ThemeListsAtTheirStart", [](CoveredTextTest& t) { OpenThemes(t, 0, 0, 0); }, "ThemeDialog/CloseButton"},
    {"ThemeListsAtTheirEnd", [](CoveredTextTest& t) { OpenThemes(t, 5, 5, 2); }, "ThemeDialog/CloseButton"},
    {"FloatingTipAtHome",
     [](CoveredTextTest& t) {
         t.Home();
         FloatATip(t);
     },
     "TipImage", kTip},
    {"FloatingTipInALevel",
     [](CoveredTextTest& t) {
         t.Level();
         FloatATip(t);
     },
     "TipImage", kTip},
    {"EndlessGame", [](CoveredTextTest& t) { Endless(t); }, "Canvas/QuestionPart/QuestionText"},
    {"EndlessAnswerMarked",
     [](CoveredTextTest& t) {
         Endless(t);
         t.Tap("AnswerTrueButton"); // right or wrong, its mark shows over the statement's panel
         t.Seconds(0.3f);
     },
     "AnswerPart"},
    {"EndlessPricesAndTip",
     [](CoveredTextTest& t) {
         Endless(t, kPropsSpent);
         t.Tap("DropPassLevelButton");
         t.Seconds(TipsFloatDialog::kRiseDelay + TipsFloatDialog::kRiseTime * 0.5f);
     },
     "TipImage", kTip},
    {"EndlessExtraLifeOffer", [](CoveredTextTest& t) { EndlessOver(t); }, "InfiniteAddLifePanel/TitleText"},
    {"EndlessEndPanel",
     [](CoveredTextTest& t) {
         EndlessOver(t);
         t.Seconds(5.5f);
     },
     "InfiniteAccountPanel/HomeButton"},
    {"FloatingTipOverADialog",
     [](CoveredTextTest& t) {
         t.Level(kPropsSpent);
         t.Tap("PropButtons/BtPropHint");
         Settle(t);
         FloatATip(t);
     },
     "TipImage", kTip},
};

INSTANTIATE_TEST_SUITE_P(EveryScreen, CoveredScreens, ::testing::ValuesIn(kScreens),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
} // namespace Quenbrook::Testing
