#include "app/App.h"

#include <mutex>
#include <random>
#include <system_error>

#include "engine/audio/RecordingAudioDevice.h"
#include "engine/audio/sdl/SdlMixerAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/store/SqliteSettingsStore.h"

namespace Quenbrook {

namespace {
std::mutex g_fileMutex;
}

App::App(const CommandLine& line, Mode mode)
    : m_dataDir(line.dataDir.empty() ? AssetStore::DefaultPersistentDir() : line.dataDir) {
    std::error_code ec;
    std::filesystem::create_directories(m_dataDir, ec);
    // The previous run's log is kept beside the new one; a symbolic link in its place is no log
    // of ours and is not kept (PlainFile removes it).
    std::filesystem::path logPath = m_dataDir / "quenbrook.log";
    if (std::filesystem::is_regular_file(std::filesystem::symlink_status(logPath, ec))) {
        std::filesystem::rename(logPath, m_dataDir / "quenbrook.log.1", ec);
    }
    std::string why;
    if (m_logFile.Open(logPath, PlainFile::Mode::Truncate, &why)) {
        m_logSink = Log::AddSink([this](const std::string& text) {
            std::lock_guard lock(g_fileMutex);
            m_logFile.Write(text + '\n');
        });
    } else {
        Log::Format("[App] the log file {} {}; logging to standard error only", logPath.string(), why);
    }

    EngineSetup setup;
    setup.persistentDir = m_dataDir;
    setup.seed = SeedFor(line, mode);
    if (mode == Mode::Driver) {
        setup.clock = Clock::Simulated(line.now.value_or(Clock::Real().Now()));
        auto recorder = std::make_unique<RecordingAudioDevice>();
        m_recorder = recorder.get();
        setup.audio = std::move(recorder);
    } else {
        setup.clock = Clock::Real();
        if (line.now) {
            setup.clock.SetNow(*line.now);
        }
    }
    setup.store = std::make_unique<SqliteSettingsStore>(m_dataDir / "settings.db");
    m_engine = std::make_unique<Engine>(std::move(setup));
    if (mode == Mode::Window) {
        AssetStore& assets = m_engine->Assets();
        // The real device comes after the engine so that it can find its sounds, and opens after
        // the first frame (AfterFirstFrame): the first screen plays nothing it could not start then.
        auto sound = std::make_unique<SdlMixerAudioDevice>(
            [&assets](const std::string& name) { return assets.FindSound(name); },
            SdlMixerAudioDevice::OpenWhen::Later);
        m_sound = sound.get();
        m_engine->ReplaceAudio(std::move(sound));
        // Requests made while the first scene is built (the content check) wait for it too.
        m_engine->Http().HoldTransfers();
    }
    if (!line.link.empty()) {
        // Held by the platform until the services are ready for links.
        m_engine->GetPlatform().ReceiveLink(line.link);
    }
    m_game = std::make_unique<Game>(*m_engine, line.contentServer, line.backend);
    m_game->Start();
    // The first scene exists before the first frame, so nothing waits on a blank screen.
    m_engine->Scenes().ApplyPendingLoad();
}

uint32_t App::SeedFor(const CommandLine& line, Mode mode) {
    if (line.seed) {
        return *line.seed;
    }
    if (mode == Mode::Driver) {
        return kReplaySeed;
    }
    std::random_device entropy;
    return entropy();
}

App::~App() {
    Shutdown();
    m_game.reset();
    m_engine.reset();
    if (m_logSink) {
        Log::RemoveSink(m_logSink);
    }
}

void App::AfterFirstFrame() {
    if (m_sound) {
        m_sound->Open();
    }
    m_engine->Http().ReleaseTransfers();
}

void App::Shutdown() {
    if (m_engine) {
        m_engine->Store().Save();
    }
}

} // namespace Quenbrook
