#pragma once

#include <filesystem>
#include <memory>

#include "app/CommandLine.h"
#include "engine/Engine.h"
#include "engine/core/PlainFile.h"
#include "game/Game.h"

namespace Quenbrook {

class RecordingAudioDevice;
class SdlMixerAudioDevice;

// One run of the game: the engine services first, then the game on top, and the log file.
class App {
public:
    enum class Mode { Window, Driver };

    App(const CommandLine& line, Mode mode);
    // The seed of the run's random service: the one given, else the replay seed in the driver
    // and one drawn from the system's entropy in the window, so that each game deals its own
    // answer orders.
    static uint32_t SeedFor(const CommandLine& line, Mode mode);
    ~App();

    Engine& GetEngine() { return *m_engine; }
    Game& GetGame() { return *m_game; }
    const std::filesystem::path& DataDir() const { return m_dataDir; }
    // The recording device behind the sound in the driver; nullptr in the window.
    RecordingAudioDevice* Recorder() const { return m_recorder; }
    // Opens the window's sound device and lets network transfers start: the game starts
    // without either, so that neither library loads beside the window's graphics driver.
    void AfterFirstFrame();
    // Saves the store; the last thing a clean quit does.
    void Shutdown();

private:
    std::filesystem::path m_dataDir;
    PlainFile m_logFile;
    int m_logSink = 0;
    RecordingAudioDevice* m_recorder = nullptr;
    SdlMixerAudioDevice* m_sound = nullptr;
    std::unique_ptr<Engine> m_engine;
    std::unique_ptr<Game> m_game;
};

} // namespace Quenbrook
