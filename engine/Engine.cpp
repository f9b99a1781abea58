#include "engine/Engine.h"

#include "engine/audio/RecordingAudioDevice.h"
#include "engine/store/MemorySettingsStore.h"

namespace Quenbrook {

Engine* Engine::s_instance = nullptr;

Engine::Engine(EngineSetup setup)
    : m_clock(setup.clock), m_random(setup.seed),
      m_assets(std::make_unique<AssetStore>(setup.shippedDir, setup.persistentDir)),
      m_store(setup.store ? std::move(setup.store) : std::make_unique<MemorySettingsStore>()),
      m_audio(setup.audio ? std::move(setup.audio) : std::make_unique<RecordingAudioDevice>()),
      m_platform(std::make_unique<Platform>()), m_http(std::make_unique<HttpClient>()),
      m_tweens(std::make_unique<TweenRunner>()), m_scenes(std::make_unique<SceneManager>()),
      m_input(std::make_unique<UiInput>(*m_scenes)) {
    s_instance = this;
    // "Network off" as the platform reports it stops new requests too, not only the reachability
    // the game reads.
    m_http->SetOnline([platform = m_platform.get()] { return !platform->IsNetworkForcedOff(); });
}

Engine::~Engine() {
    // The scene goes first: its components may still talk to the services while they shut down.
    m_input.reset();
    m_scenes.reset();
    m_tweens.reset();
    m_http.reset();
    if (s_instance == this) {
        s_instance = nullptr;
    }
}

void Engine::Step(float deltaSeconds) {
    m_clock.BeginFrame(deltaSeconds);
    m_http->Poll();
    m_scenes->Update(deltaSeconds);
    m_scheduler.Update(deltaSeconds);
    m_tweens->Update(deltaSeconds);
    m_audio->Update(deltaSeconds);
    m_scenes->EndOfFrame();
}

} // namespace Quenbrook
