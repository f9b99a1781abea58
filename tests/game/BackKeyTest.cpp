#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/driver/NodeQuery.h"
#include "engine/ui/BackKey.h"
#include "engine/ui/Button.h"
#include "game/Game.h"
#include "game/foundation/DataManager.h"
#include "game/home/NoLevelDialog.h"
#include "game/home/QuitDialog.h"
#include "game/home/StartManager.h"
#include "game/level/guide/GuideRate.h"
#include "game/level/props/NoPropDialog.h"
#include "game/level/results/ChapterRewardDialog.h"
#include "game/level/results/LevelResultDialogs.h"
#include "game/level/results/RecoveryDialog.h"
#include "game/level/timer/TimeCount.h"
#include "game/services/SdkManager.h"
#include "game/ui/base/UiFactory.h"
#include "game/ui/boards/ShowImagePanel.h"
#include "game/ui/rewards/FreeDiamondDialog.h"
#include "game/ui/rewards/RewardDialog.h"
#include "game/ui/rewards/RewardVideoDialog.h"
#include "tests/support/DriverProcess.h"
#include "tests/support/TaskDialogOff.h"

namespace Quenbrook::Testing {
namespace {

// What the player and the game's records can tell apart after a press.
struct Outcome {
    std::string scene;
    // Every object that would take the back key now, topmost first: the open pop-ups, then the
    // scene's own answer to the key.
    std::vector<std::string> takers;
    // Whether the question clock moves (empty outside a level).
    std::string clock;
    std::vector<std::string> events;
    std::vector<std::string> sounds;
    bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const std::vector<std::string>& list) {
    out << "[";
    for (const std::string& item : list) {
        out << item << " ";
    }
    return out << "]";
}
std::ostream& operator<<(std::ostream& out, const Outcome& o) {
    return out << "scene " << o.scene << ", takers " << o.takers << ", clock " << o.clock << ", events "
               << o.events << ", sounds " << o.sounds;
}

// One run of the whole game on a fresh save and the simulated clock, as the window plays it.
struct World {
    std::unique_ptr<Engine> engine;
    std::unique_ptr<Game> game;

    World() {
        EngineSetup setup;
        setup.clock = Clock::Simulated({2026, 12, 23, 10, 0, 0});
        setup.persistentDir = FreshTempDir("back-key");
        engine = std::make_unique<Engine>(std::move(setup));
        Testing::OpenTodaysChest(engine->Store(), "2026-12-23");
        Testing::CheckedInToday(engine->Store(), "2026-12-23");
        game = std::make_unique<Game>(*engine);
        game->Start();
        engine->Scenes().ApplyPendingLoad();
        engine->Step(0.0f);
    }
    ~World() {
        // The level's objects go while the services they report to still stand.
        engine->Scenes().LoadScene("Start");
        engine->Scenes().ApplyPendingLoad();
        game.reset();
    }
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(std::lround(seconds * 20.0f)); i < n; ++i) {
            engine->Step(0.05f);
        }
    }
    // The home screen once the cold-start loading bar has run out.
    void Home() { Run(StartManager::kLoadingTime + 0.1f); }
    // A level with its question's clock running; the tutorial only where asked for.
    void Level(bool tutorial = false) {
        Home();
        DataManager::instance->SetGuideNormal(!tutorial);
        engine->Scenes().LoadScene("Main");
        engine->Scenes().ApplyPendingLoad();
        engine->Step(0.0f);
        Run(1.0f);
    }
    Node& Find(const std::string& path) {
        Node* node = FindByQuery(engine->Scenes().Roots(), path);
        EXPECT_NE(node, nullptr) << path;
        return node ? *node : engine->Scenes().SceneRoot();
    }
    // A scene object by name, shown or not.
    template <typename T> T& Get(const std::string& name) {
        Node* node = engine->Scenes().SceneRoot().FindDeep(name);
        EXPECT_NE(node, nullptr) << name;
        return *node->GetComponent<T>();
    }
    void Tap(const std::string& path) {
        Vec2 p = Find(path).WorldPosition();
        engine->Input().PointerDown(p);
        engine->Input().PointerUp(p);
    }
    void Back() { game->OnBackPressed(); }
    ILevelResults& Results() { return Get<LevelResultDialogs>("LevelResultDialogs"); }

    std::vector<std::string> Events() {
        std::vector<std::string> names;
        for (auto& call : SdkManager::instance->Recorder().Take()) {
            if (call["service"] == "analytics" && call["kind"] == "event") {
                names.push_back(call["name"].get<std::string>());
            }
        }
        return names;
    }
    std::vector<std::string> Sounds() {
        return static_cast<RecordingAudioDevice&>(engine->Audio()).TakeEffects();
    }
    void Forget() {
        Events();
        Sounds();
    }
    Outcome Observe() {
        Outcome o;
        o.scene = engine->Scenes().ActiveSceneName();
        auto nodes = ActiveNodesInDrawOrder(engine->Scenes().Roots());
        for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
            for (const auto& component : (*it)->Components()) {
                auto* taker = dynamic_cast<BackKeyTarget*>(component.get());
                if (taker && component->IsEnabled() && taker->TakesBackKey()) {
                    o.takers.push_back((*it)->Name());
                }
            }
        }
        o.events = Events();
        o.sounds = Sounds();
        if (TimeCount::instance) {
            const float before = TimeCount::instance->LeftTime();
            Run(1.0f);
            o.clock = TimeCount::instance->LeftTime() < before ? "runs" : "stands";
        }
        return o;
    }
};

struct BackCase {
    const char* name;
    // Brings a fresh world to the moment the key is pressed.
    std::function<void(World&)> open;
    // The button the key must act as; "" where the key must change nothing; none where no button
    // does the same and the outcome alone decides.
    std::optional<std::string> button;
    // The topmost taker of the key afterwards, so that a case cannot pass with both sides idle;
    // empty where nothing takes it.
    std::string topAfter;
    // Time for what the press sets going (a flight, the pop-in of the next dialog) to be over.
    float settle = 3.0f;
};

std::ostream& operator<<(std::ostream& out, const BackCase& c) {
    return out << c.name;
}

Outcome Press(const BackCase& c, bool back) {
    World w;
    c.open(w);
    w.Forget();
    if (back) {
        w.Back();
    } else if (c.button && !c.button->empty()) {
        w.Tap(*c.button);
    }
    w.Run(c.settle);
    return w.Observe();
}

struct BackKeyTable : ::testing::TestWithParam<BackCase> {};

TEST_P(BackKeyTable, TheBackKeyDoesWhatTheDialogsCloseButtonDoes) {
    const BackCase& c = GetParam();
    const Outcome backed = Press(c, true);
    EXPECT_EQ(backed.takers.empty() ? "" : backed.takers.front(), c.topAfter) << backed;
    if (c.button) {
        EXPECT_EQ(backed, Press(c, false));
    }
}

void Settled(World& w) {
    w.Run(DialogBase::kSettleTime);
}

const BackCase kCases[] = {
    // --- the level
    {"LevelWithNothingOpenPauses", [](World& w) { w.Level(); }, "GameHead/BtSetting", "SettingDialog"},
    {"PauseDialog",
     [](World& w) {
         w.Level();
         w.Tap("GameHead/BtSetting");
         Settled(w);
     },
     "SettingDialog/BtClose", "GameHead"},
    {"ThemeDialog",
     [](World& w) {
         w.Level();
         w.Tap("GameHead/BtSetting");
         Settled(w);
         w.Tap("SettingDialog/BtTheme");
         Settled(w);
     },
     "ThemeDialog/CloseButton", "GameHead"},
    {"NoPropDialog",
     [](World& w) {
         w.Level();
         w.Get<NoPropDialog>("NoPropDialog").Show(PropType::Hint, {});
         Settled(w);
     },
     "NoPropDialog/BtClose", "GameHead"},
    {"FreeDiamondDialog",
     [](World& w) {
         w.Level();
         FreeDiamondDialog::instance->Show();
         Settled(w);
     },
     "FreeDiamondDialog/BtClose", "GameHead"},
    {"RewardVideoDialog",
     [](World& w) {
         w.Level();
         w.Get<RewardVideoDialog>("RewardVideoDialog").Show(VideoType::Shop, 25, false, {});
         Settled(w);
     },
     "RewardVideoDialog/BtClose", "GameHead"},
    {"RewardDialogInLevel",
     [](World& w) {
         w.Level();
         w.Get<RewardDialog>("RewardDialog").Show("", {{static_cast<int>(PropType::Diamond), 10}}, false, {});
         Settled(w);
     },
     "RewardDialog/BtOK", "GameHead"},
    {"RatingPrompt",
     [](World& w) {
         w.Level();
         GuideRate::instance->Show();
         Settled(w);
     },
     "GuideRate/CloseButton", "GameHead"},
    {"EnlargedPicture",
     [](World& w) {
         w.Level();
         w.Get<ShowImagePanel>("ShowImagePanel").Show("Props/hint", w.Find("QuestionBoard"));
         w.Run(0.5f);
     },
     "ShowImagePanel/CloseButton", "GameHead"},
    {"RecoveryDeclines",
     [](World& w) {
         w.Level();
         w.Results().ShowRecovery();
         w.Run(RecoveryDialog::kNoButtonAfter + 0.1f);
     },
     "RecoveryDialog/BtNo", "FailDialog"},
    // Before its no button has come, the offer stands.
    {"RecoveryBeforeItsNoButton",
     [](World& w) {
         w.Level();
         w.Results().ShowRecovery();
         w.Run(0.5f);
     },
     "", "RecoveryDialog"},
    {"ChapterRewardTakesThePlainReward",
     [](World& w) {
         w.Level();
         w.Results().ShowChapterReward();
         w.Run(ChapterRewardDialog::kNoButtonAfter + 0.1f);
     },
     "ChapterRewardDialog/BtNo", "LevelCompleteDialog", 1.5f},
    {"FailDialogHasNoClose",
     [](World& w) {
         w.Level();
         w.Results().ShowFail(2);
         w.Run(2.0f);
     },
     "", "FailDialog"},
    {"LevelCompleteHasNoClose",
     [](World& w) {
         w.Level();
         w.Results().ShowLevelComplete();
         w.Run(0.5f);
     },
     "", "LevelCompleteDialog", 0.5f},
    {"Tutorial", [](World& w) { w.Level(true); }, "", "GuideManager"},
    // A video on screen keeps the key from the dialog it was started from.
    {"VideoOverNoPropDialog",
     [](World& w) {
         w.Level();
         w.Get<NoPropDialog>("NoPropDialog").Show(PropType::Hint, {});
         Settled(w);
         w.Tap("NoPropDialog/BtVideo");
         w.Run(0.5f);
     },
     "", "AdRewardedVideo"},
    // --- the home screen
    {"HomeWithNothingOpenAsksToQuit", [](World& w) { w.Home(); }, std::nullopt, "QuitDialog"},
    // During the loading bar the key does nothing; the home screen after it has no quit question open.
    {"HomeWhileLoading", [](World&) {}, "", "StartManager"},
    {"QuitDialog",
     [](World& w) {
         w.Home();
         StartManager::instance->DialogQuit().Show();
         Settled(w);
     },
     "QuitDialog/BtNo", "StartManager"},
    {"HomeSettings",
     [](World& w) {
         w.Home();
         w.Tap("HomePart/BtSetting");
         Settled(w);
     },
     "SettingDialog/BtClose", "StartManager"},
    {"AllLevelsCleared",
     [](World& w) {
         w.Home();
         StartManager::instance->DialogNoLevel().Show();
         Settled(w);
     },
     "NoLevelDialog/BtClose", "StartManager"},
    {"RewardDialogAtHome",
     [](World& w) {
         w.Home();
         w.Get<RewardDialog>("RewardDialog").Show("", {{static_cast<int>(PropType::Diamond), 10}}, false, {});
         Settled(w);
     },
     "RewardDialog/BtOK", "StartManager"},
    // A feature's dialog without a way out (a forced update) stays, and the quit question with it.
    {"DialogWithoutCloseButton",
     [](World& w) {
         w.Home();
         Ui::Dialog<DialogBase>(w.Find("DialogNode"), "UpdateDialog", {600.0f, 400.0f}).ShowPanelEvent();
         Settled(w);
     },
     "", "UpdateDialog"},
};

INSTANTIATE_TEST_SUITE_P(EveryDialog, BackKeyTable, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
} // namespace Quenbrook::Testing
