#pragma once

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Game.h"
#include "game/foundation/DataManager.h"
#include "game/home/StartManager.h"
#include "game/home/StartScene.h"
#include "game/services/SdkManager.h"
#include "game/ui/seams/Features.h"

namespace Quenbrook::HomeTest {

// A home feature that runs an action when its button is tapped.
struct ActionFeature : IHomeFeature {
    ActionFeature(std::string button, std::function<void(Node& dialogLayer)> open)
        : m_button(std::move(button)), m_open(std::move(open)) {}
    std::string ButtonName() const override { return m_button; }
    void Open(Node& dialogLayer) override {
        if (m_open) {
            m_open(dialogLayer);
        }
    }

private:
    std::string m_button;
    std::function<void(Node&)> m_open;
};

// The real game world on the shipped content and a simulated clock, with the home scene built
// from the hooks a test fills in before Load.
struct StartFixture : ::testing::Test {
    Engine engine{EngineSetup{}};
    Game game{engine};
    StartHooks hooks;

    // Registers a feature for a home button, as a subsystem does when the game is made.
    void AddFeature(const std::string& button, std::function<void(Node& dialogLayer)> open = nullptr) {
        Features::instance->AddHomeFeature(std::make_unique<ActionFeature>(button, std::move(open)));
    }

    void Load() {
        engine.Scenes().Register("Start", [this](Node& root) { BuildStartScene(root, hooks); });
        engine.Scenes().LoadScene("Start");
        engine.Scenes().ApplyPendingLoad();
        engine.Step(1.0f / 60.0f);
    }
    // Loads the home scene and lets the cold-start loading bar run out.
    void LoadHome() {
        Load();
        Run(StartManager::kLoadingTime + 0.1f);
    }
    void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(std::lround(seconds * 60.0f)); i < n; ++i) {
            engine.Step(1.0f / 60.0f);
        }
    }
    Node& N(const std::string& name) {
        Node* node = engine.Scenes().SceneRoot().FindDeep(name);
        EXPECT_NE(node, nullptr) << name;
        return node ? *node : engine.Scenes().SceneRoot();
    }
    Button& B(const std::string& name) { return *N(name).GetComponent<Button>(); }
    std::string TextOf(const std::string& name) { return N(name).GetComponent<Text>()->GetText(); }
    bool Shown(const std::string& name) { return N(name).IsActiveInHierarchy(); }
    StartManager& Manager() { return *StartManager::instance; }
    DataManager& Data() { return *DataManager::instance; }

    // Analytics event names since the last call.
    std::vector<std::string> Events() {
        std::vector<std::string> names;
        for (auto& call : SdkManager::CreateIfMissing().Recorder().Take()) {
            if (call["service"] == "analytics" && call["kind"] == "event") {
                names.push_back(call["name"].get<std::string>());
            }
        }
        return names;
    }
    std::vector<std::string> Effects() {
        return static_cast<RecordingAudioDevice&>(engine.Audio()).TakeEffects();
    }
};

} // namespace Quenbrook::HomeTest
