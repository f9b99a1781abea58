#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/store/MemorySettingsStore.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/audio/AudioManager.h"
#include "game/foundation/events/EnumEventSystem.h"
#include "game/foundation/events/EventListener.h"
#include "game/foundation/text/LanguageManager.h"
#include "game/services/SdkManager.h"
#include "game/ui/head/GameHead.h"
#include "game/ui/head/GameHeadBuilder.h"
#include "game/ui/head/RightDiamond.h"

namespace Quenbrook::HeadTest {

inline constexpr float kStep = 1.0f / 120.0f;

// A world with the player store, the sound, the texts and the analytics sinks, and the same scene under each
// of the names that carry a head: a canvas with the head and the right-answer reward.
struct HeadFixture : ::testing::Test {
    std::unique_ptr<Engine> engine;
    RecordingAudioDevice* device = nullptr;
    std::unique_ptr<AudioManager> audio;
    std::unique_ptr<LanguageManager> language;
    DataManager* data = nullptr;
    Node* canvas = nullptr;
    GameHead* head = nullptr;
    RightDiamond* reward = nullptr;
    int propEvents = 0;
    float elapsed = 0.0f;

    void SetUp() override {
        EngineSetup setup;
        auto recorder = std::make_unique<RecordingAudioDevice>();
        device = recorder.get();
        setup.audio = std::move(recorder);
        setup.store = std::make_unique<MemorySettingsStore>();
        engine = std::make_unique<Engine>(std::move(setup));
        data = &engine->Scenes().PersistentRoot().AddChild("DataManager").AddComponent<DataManager>();
        audio = std::make_unique<AudioManager>(*engine);
        language = std::make_unique<LanguageManager>(*engine);
        language->Start();
        SdkManager::CreateIfMissing().InitSdk();
        for (const char* scene : {"Start", "Main", "Infinite", "Challenge"}) {
            engine->Scenes().Register(scene, [this](Node& root) {
                canvas = &root.AddChild("Canvas");
                canvas->SetStretch(true);
                head = &HeadUi::BuildGameHead(*canvas);
                reward = &HeadUi::BuildRightDiamond(*canvas);
            });
        }
        EnumEventSystem::RegisterEvent(EnumEvent::Prop, OnEvent::Make(this, &HeadFixture::OnProp));
        Load("Main");
    }
    void TearDown() override {
        EnumEventSystem::DestroyInstance();
        SdkManager::DestroyInstance();
    }
    void OnProp(int, const EventParams&) { ++propEvents; }

    // Builds the scene and runs its first frame, so that its components have started.
    void Load(const std::string& scene) {
        engine->Scenes().LoadScene(scene);
        engine->Scenes().ApplyPendingLoad();
        Step(kStep);
        SdkManager::CreateIfMissing().Recorder().Take();
        device->TakeEffects();
        elapsed = 0.0f;
    }
    void Step(float dt) {
        engine->Step(dt);
        elapsed += dt;
    }
    // Runs small frames until the given time since the last Load or Restart.
    void RunTo(float seconds) {
        while (elapsed + kStep * 0.5f < seconds) {
            Step(kStep);
        }
    }
    void Restart() { elapsed = 0.0f; }
    // Shows the head and lets it settle, so flights aim at its place.
    void ShowHead() {
        head->Show();
        for (int i = 0; i < 70; ++i) {
            engine->Step(kStep);
        }
    }

    // Names of the analytics events logged since the last look.
    std::vector<std::string> LoggedEvents() {
        std::vector<std::string> names;
        for (const auto& call : SdkManager::CreateIfMissing().Recorder().Take()) {
            std::string name = call.value("name", "");
            if (call.value("kind", "") == "event" && name.find(':') != std::string::npos &&
                (names.empty() || names.back() != name)) {
                names.push_back(name);
            }
        }
        return names;
    }
};

inline void ExpectNear(Vec2 actual, Vec2 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

} // namespace Quenbrook::HeadTest
