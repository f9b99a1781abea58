#pragma once

#include <cmath>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/audio/AudioManager.h"
#include "game/foundation/events/EnumEvent.h"
#include "game/foundation/events/EnumEventSystem.h"
#include "game/foundation/events/EventListener.h"
#include "game/foundation/text/LanguageManager.h"
#include "game/level/MainManager.h"
#include "game/level/MainScene.h"
#include "game/level/timer/TimeCount.h"
#include "game/services/SdkManager.h"
#include "game/services/ads/LocalAdNetwork.h"
#include "game/ui/boards/AnswerBoard.h"
#include "game/ui/boards/AnswerItem.h"
#include "game/ui/seams/Features.h"
#include "tests/support/DriverProcess.h"

namespace Quenbrook::Testing {

// The real level scene over the shipped catalogue and the local ad network, on the simulated
// clock. Tests set the stored progress first, then Load.
struct LevelSceneFixture : ::testing::Test {
    std::unique_ptr<Engine> engine;
    // What the game's world registers; empty here, a test adds what it plays with.
    std::unique_ptr<Features> features = std::make_unique<Features>();
    std::unique_ptr<LanguageManager> language;
    std::unique_ptr<AudioManager> audio;
    DataManager* data = nullptr;
    std::vector<std::pair<int, std::vector<int>>> busEvents;

    void SetUp() override {
        EngineSetup setup;
        setup.clock = Clock::Simulated({2026, 12, 23, 10, 0, 0});
        setup.persistentDir = FreshTempDir("level");
        engine = std::make_unique<Engine>(std::move(setup));
        audio = std::make_unique<AudioManager>(*engine);
        data = &engine->Scenes()
                    .PersistentRoot()
                    .AddChild("DataManager")
                    .AddComponent<DataManager>(GameSettings::Load(engine->Assets()));
        language = std::make_unique<LanguageManager>(*engine);
        language->SetInitGameInfoAction([this] { data->InitGameInfo(); });
        language->Start();
        SdkManager::CreateIfMissing().InitSdk();
        // The level tests play as a player past the tutorial; the tutorial's own tests undo it.
        data->SetGuideNormal(true);
        engine->Scenes().Register("Main", BuildMainScene);
        engine->Scenes().Register("Start", [](Node& root) { root.AddChild("Canvas"); });
        for (auto key : {EventInt(TaskEvent::TaskDone), EventInt(TaskEvent::TaskIconInit)}) {
            EnumEventSystem::RegisterEvent(key, EventListener::Make(this, &LevelSceneFixture::OnBus));
        }
        // Let the ad network start and load.
        Run(1.0f);
        SdkManager::CreateIfMissing().Recorder().Take();
    }
    void TearDown() override {
        engine->Scenes().LoadScene("Start");
        engine->Scenes().ApplyPendingLoad();
        EnumEventSystem::DestroyInstance();
        SdkManager::DestroyInstance();
    }
    void OnBus(int key, const EventParams& params) {
        busEvents.push_back({key, params.value_or(std::vector<int>{})});
    }
    std::vector<std::vector<int>> TaskDone() {
        std::vector<std::vector<int>> found;
        for (auto& [key, params] : busEvents) {
            if (key == EventInt(TaskEvent::TaskDone)) {
                found.push_back(params);
            }
        }
        busEvents.clear();
        return found;
    }

    // Loads the level scene and runs its first frame (the controller's start).
    void Load() {
        engine->Scenes().LoadScene("Main");
        engine->Scenes().ApplyPendingLoad();
        engine->Step(0.0f);
    }
    MainManager& Main() { return *MainManager::instance; }
    // Whole steps of 50 ms, so that the times of the game fall on a step.
    void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(std::lround(seconds * 20.0f)); i < n; ++i) {
            engine->Step(0.05f);
        }
    }
    Node* Find(const std::string& path) { return engine->Scenes().SceneRoot().Find(path); }
    // A tap through hit testing, as the player's finger.
    void Tap(Node& node) {
        Vec2 p = node.WorldPosition();
        engine->Input().PointerDown(p);
        engine->Input().PointerUp(p);
    }
    void Tap(const std::string& path) {
        Node* node = Find(path);
        ASSERT_NE(node, nullptr) << path;
        Tap(*node);
    }
    AnswerItem& Answer(int i) {
        return *AnswerBoard::instance->GetParts().AnswerList[static_cast<size_t>(i)];
    }
    // The answer buttons stand where the shuffle put them; Answer0 is always the right one.
    Node& RightButton() { return Answer(0).GetNode(); }
    Node& WrongButton() { return Answer(1).GetNode(); }
    // The time the question shows until its timer starts.
    void WaitForQuestion() { Run(0.9f); }
    // Analytics event names since the last call.
    std::vector<std::string> EventNames(const std::string& service = "analytics") {
        std::vector<std::string> names;
        for (auto& call : SdkManager::CreateIfMissing().Recorder().Take()) {
            if (call["service"] == service && call["kind"] == "event") {
                names.push_back(call["name"]);
            }
        }
        return names;
    }
    LocalAdNetwork& Network() { return SdkManager::CreateIfMissing().GetServices().LocalAds(); }
    // Plays the rewarded video that is on screen to its end and closes it.
    void WatchVideo() {
        Run(Network().Settings().videoSeconds + 0.1f);
        Node* close = engine->Scenes().PersistentRoot().FindDeep("BtAdClose");
        ASSERT_NE(close, nullptr);
        close->GetComponent<Button>()->Click();
        engine->Step(0.05f);
    }
};

} // namespace Quenbrook::Testing
