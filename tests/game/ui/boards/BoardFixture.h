/*
 * Builds a small running game around the boards so that tests can act on them as a player would.
 * SetUp starts the engine, the services and the player data, loads a catalogue of four questions,
 * and then builds a scene with the question board, the answer board and the picture panel. Tests
 * call Show on the boards, move the clock with Step or Run, and send input with Tap. Task events
 * collect in a list, and service calls wait in a recorder until they are taken. TearDown removes
 * the event and service singletons, which would otherwise outlive the test.
 */
#pragma once

#include <cmath>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/scene/Node.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/audio/AudioManager.h"
#include "game/foundation/events/EnumEvent.h"
#include "game/foundation/events/EnumEventSystem.h"
#include "game/foundation/events/EventListener.h"
#include "game/foundation/text/LanguageManager.h"
#include "game/services/SdkManager.h"
#include "game/ui/boards/AnswerBoard.h"
#include "game/ui/boards/AnswerItem.h"
#include "game/ui/boards/BoardBuilders.h"
#include "game/ui/boards/QuestionBoard.h"
#include "game/ui/boards/ShowImagePanel.h"
#include "tests/support/DriverProcess.h"

namespace Quenbrook::Testing {

// A level scene holding just the two boards over a small catalogue of chapter 1, level 1:
// order 1 a text question of four answers, 2 a picture question of three, 3 a text question of
// two, 4 a question whose picture is not shipped.
struct BoardFixture : ::testing::Test {
    // Declared before the language and audio managers, which are built on the engine, so that it
    // is destroyed after them.
    std::unique_ptr<Engine> engine;
    std::unique_ptr<LanguageManager> language;
    std::unique_ptr<AudioManager> audio;
    // This and the node and board pointers below refer to objects that live in the engine's
    // scenes; the fixture does not own them.
    DataManager* data = nullptr;
    Node* canvas = nullptr;
    QuestionBoard* question = nullptr;
    AnswerBoard* answers = nullptr;
    ShowImagePanel* panel = nullptr;
    std::vector<std::vector<int>> taskEvents;
    // Set before SetUp: the boards draw with the shipped game settings (its text colours).
    bool shippedSettings = false;

    void SetUp() override {
        EngineSetup setup;
        // A directory of its own keeps saved player data from reaching the next test, so balances
        // start from their defaults.
        setup.persistentDir = FreshTempDir("boards");
        engine = std::make_unique<Engine>(std::move(setup));
        language = std::make_unique<LanguageManager>(*engine);
        language->Start();
        audio = std::make_unique<AudioManager>(*engine);
        data = &engine->Scenes()
                    .PersistentRoot()
                    .AddChild("DataManager")
                    .AddComponent<DataManager>(shippedSettings ? GameSettings::Load(engine->Assets())
                                                               : GameSettings{});
        auto config = std::make_shared<LevelConfig>();
        config->LevelList = {
            Item(1, "¿Quién construyó el arca?", {"Noé", "Moisés", "Abraham", "David"}, ""),
            Item(2, "¿Qué muestra la imagen?", {"El arca", "La torre", "El templo"}, "arca_noe"),
            Item(3, "¿Jonás fue tragado por un gran pez?", {"Sí", "No"}, ""),
            Item(4, "¿Qué muestra la imagen?", {"Algo", "Nada"}, "no_existe"),
        };
        data->Catalogue().SetLevelAsset(config);
        SdkManager::CreateIfMissing().InitSdk();
        // Drops whatever starting the services recorded, so a test's first look at the recorder
        // begins with its own actions.
        SdkManager::CreateIfMissing().Recorder().Take();
        EnumEventSystem::RegisterEvent(TaskEvent::TaskDone, EventListener::Make(this, &BoardFixture::OnTask));

        engine->Scenes().Register("Main", [this](Node& root) {
            canvas = &root.AddChild("Canvas");
            canvas->SetStretch(true);
            question = &BuildQuestionBoard(*canvas, nullptr);
            answers = &BuildAnswerBoard(*canvas);
            panel = &BuildShowImagePanel(*canvas);
            // The panel is built last, so the question board can be given it only here. Without it
            // a tap on a picture would have no panel to open.
            question->SetShowImagePanel(*panel);
        });
        engine->Scenes().LoadScene("Main");
        // The load is only pending until this call, and the board pointers are null until the
        // scene's builder has run.
        engine->Scenes().ApplyPendingLoad();
        Step(0.0f);
    }
    void TearDown() override {
        EnumEventSystem::DestroyInstance();
        SdkManager::DestroyInstance();
    }

    // The first answer in the list is the right one. An empty image name makes a text question,
    // and the order doubles as the ID because the catalogue holds a single level.
    static LevelItem Item(int order, std::string tips, std::vector<std::string> answer, std::string image) {
        LevelItem item;
        item.ID = order;
        item.Chapter = 1;
        item.Level = 1;
        item.Order = order;
        item.Tips = std::move(tips);
        item.Answer = std::move(answer);
        item.ImageTips = std::move(image);
        return item;
    }
    void OnTask(int, const EventParams& params) {
        // An event may come without parameters; such a one is left out of the list.
        if (params) {
            taskEvents.push_back(*params);
        }
    }
    void Step(float seconds) { engine->Step(seconds); }
    // Whole steps of 50 ms, so that times fall exactly on a step.
    void Run(float seconds) {
        // Rounds to the nearest count of steps, so 1.65 s gives 33 and a float just under a whole
        // number loses none. A time below 25 ms gives no step at all.
        for (int i = 0, n = static_cast<int>(std::lround(seconds * 20.0f)); i < n; ++i) {
            engine->Step(0.05f);
        }
    }
    // Sends a real press and release at the node's place, so a disabled button stays silent,
    // unlike with a direct Click.
    void Tap(Node& node) {
        Vec2 p = node.WorldPosition();
        engine->Input().PointerDown(p);
        engine->Input().PointerUp(p);
    }
    AnswerItem& Answer(int i) { return *answers->GetParts().AnswerList[static_cast<size_t>(i)]; }
    // The analytics events of a name since the last call.
    std::vector<nlohmann::json> Analytics(const std::string& name) {
        std::vector<nlohmann::json> found;
        // Taking the calls empties the recorder, including those with other names. Two names from
        // one action cannot be read with two calls.
        for (auto& call : SdkManager::CreateIfMissing().Recorder().Take()) {
            if (call["service"] == "analytics" && call["name"] == name) {
                found.push_back(call["fields"]);
            }
        }
        return found;
    }
};

} // namespace Quenbrook::Testing
