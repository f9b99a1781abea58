#pragma once

#include <filesystem>
#include <memory>

#include "engine/assets/AssetStore.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/Scheduler.h"
#include "engine/driver/DriverCommands.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/SettingsStore.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/UiInput.h"

namespace Quenbrook {

// What differs between the window, the driver and a test: the clock, the seed, the folders and
// the devices behind the store and the sound.
struct EngineSetup {
    Clock clock = Clock::Simulated({2026, 1, 1, 12, 0, 0});
    uint32_t seed = 20261223u;
    std::filesystem::path shippedDir = AssetStore::DefaultShippedDir();
    std::filesystem::path persistentDir;
    std::unique_ptr<ISettingsStore> store; // an in-memory store when empty
    std::unique_ptr<IAudioDevice> audio;   // a recording device when empty
};

// The stand-in for the platform: owns every engine service for one run and steps the frame.
// Game code reaches it through Instance(); a test makes its own and gets a fresh world.
class Engine {
public:
    explicit Engine(EngineSetup setup);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Instance() { return s_instance; }

    Clock& GetClock() { return m_clock; }
    Random& GetRandom() { return m_random; }
    Scheduler& GetScheduler() { return m_scheduler; }
    TweenRunner& Tweens() { return *m_tweens; }
    SceneManager& Scenes() { return *m_scenes; }
    UiInput& Input() { return *m_input; }
    ISettingsStore& Store() { return *m_store; }
    HttpClient& Http() { return *m_http; }
    IAudioDevice& Audio() { return *m_audio; }
    Platform& GetPlatform() { return *m_platform; }
    AssetStore& Assets() { return *m_assets; }
    // What the game adds to the driver's commands; the window never asks.
    DriverCommands& ExtraDriverCommands() { return m_driverCommands; }
    // The window swaps in the real sound device once the assets can be found.
    void ReplaceAudio(std::unique_ptr<IAudioDevice> audio) { m_audio = std::move(audio); }

    // One frame: network completions, component updates, timed waits, tweens, sound, and the
    // end-of-frame work (destroyed objects dropped, a pending scene load applied).
    void Step(float deltaSeconds);

private:
    static Engine* s_instance;

    Clock m_clock;
    Random m_random;
    Scheduler m_scheduler;
    DriverCommands m_driverCommands;
    std::unique_ptr<AssetStore> m_assets;
    std::unique_ptr<ISettingsStore> m_store;
    std::unique_ptr<IAudioDevice> m_audio;
    std::unique_ptr<Platform> m_platform;
    std::unique_ptr<HttpClient> m_http;
    std::unique_ptr<TweenRunner> m_tweens;
    std::unique_ptr<SceneManager> m_scenes;
    std::unique_ptr<UiInput> m_input;
};

} // namespace Quenbrook
