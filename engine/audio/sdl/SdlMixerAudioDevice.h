#pragma once

#include "engine/audio/AudioDevice.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music; // NOLINT(bugprone-reserved-identifier): SDL_mixer's own name

namespace Quenbrook {

// The device on SDL_mixer. Sounds are found through the lookup on first use and kept decoded;
// a name that cannot be found or decoded is logged once and then stays quiet, and a track that
// cannot be loaded leaves the music stopped. Without a working sound card the device stays silent
// but keeps the music state the game asked for, so the game runs the same.
// SDL_mixer's music hook is process-wide: keep one of these at a time. Opened later, it keeps
// what the game asked for meanwhile (the track, paused or not, and the volumes) and starts it on
// Open, so a window can present its first frame before the sound card and SDL_mixer are loaded.
class SdlMixerAudioDevice : public IAudioDevice {
public:
    using SoundLookup = std::function<std::optional<std::filesystem::path>(const std::string& name)>;

    static constexpr int kEffectChannels = 16;

    enum class OpenWhen { Now, Later };

    explicit SdlMixerAudioDevice(SoundLookup lookup, OpenWhen when = OpenWhen::Now);
    ~SdlMixerAudioDevice() override;
    SdlMixerAudioDevice(const SdlMixerAudioDevice&) = delete;
    SdlMixerAudioDevice& operator=(const SdlMixerAudioDevice&) = delete;

    // Loads SDL_mixer and opens the sound card; later calls do nothing.
    void Open();
    // False when no audio device could be opened (or none was yet) and everything is silent.
    bool IsOpen() const { return m_open; }

    void PlayMusic(const std::string& name, bool loop) override;
    void StopMusic() override;
    void PauseMusic() override;
    void ResumeMusic() override;
    std::optional<std::string> CurrentMusic() const override;
    bool IsMusicPlaying() const override;

    void PlayEffect(const std::string& name) override;
    void StopAllEffects() override;

    void SetMusicVolume(float volume) override;
    void SetEffectsVolume(float volume) override;

    void SetMusicFinishedHandler(MusicFinishedHandler handler) override;

    void Update(float dt) override;

private:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };
    struct MusicDeleter {
        void operator()(Mix_Music* music) const;
    };

    Mix_Chunk* Chunk(const std::string& name);
    Mix_Music* Music(const std::string& name);
    std::optional<std::filesystem::path> Find(const std::string& name);
    void Undecodable(const std::string& name, const std::filesystem::path& path);
    // Halts the track without the halt being taken for a natural end.
    void HaltMusic();

    SoundLookup m_lookup;
    bool m_sdlAudio = false;
    bool m_open = false;
    bool m_openTried = false;
    float m_musicVolume = 1.0f;
    float m_effectsVolume = 1.0f;
    int m_mixInitFlags = 0;

    std::unordered_map<std::string, std::unique_ptr<Mix_Chunk, ChunkDeleter>> m_chunks;
    std::unordered_map<std::string, std::unique_ptr<Mix_Music, MusicDeleter>> m_music;
    std::unordered_set<std::string> m_failed;

    MusicFinishedHandler m_onMusicFinished;
    std::optional<std::string> m_current;
    bool m_loop = false;
    bool m_paused = false;
};

} // namespace Quenbrook
