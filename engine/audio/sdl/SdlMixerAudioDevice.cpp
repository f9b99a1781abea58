#include "engine/audio/sdl/SdlMixerAudioDevice.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/sdl/MixerLibrary.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <utility>

namespace Quenbrook {

namespace {

// Set on the audio thread when the track stops; read and cleared on the main thread in Update.
std::atomic<bool> g_musicStopped{false};

void SDLCALL OnMusicStopped() {
    g_musicStopped.store(true);
}

const MixerLibrary& Mixer() {
    return MixerLibrary::Get();
}

int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

} // namespace

void SdlMixerAudioDevice::ChunkDeleter::operator()(Mix_Chunk* chunk) const {
    Mixer().FreeChunk(chunk);
}

void SdlMixerAudioDevice::MusicDeleter::operator()(Mix_Music* music) const {
    Mixer().FreeMusic(music);
}

SdlMixerAudioDevice::SdlMixerAudioDevice(SoundLookup lookup, OpenWhen when) : m_lookup(std::move(lookup)) {
    if (when == OpenWhen::Now) {
        Open();
    }
}

void SdlMixerAudioDevice::Open() {
    if (m_openTried) {
        return;
    }
    m_openTried = true;
    if (!Mixer().Available()) {
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Format("[Audio] no audio device ({}); sound is off", SDL_GetError());
        return;
    }
    m_sdlAudio = true;
    // Ogg support is loaded on demand; without it .ogg files fail to decode and are named then.
    m_mixInitFlags = Mixer().Init(MIX_INIT_OGG);
    if (Mixer().OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Format("[Audio] cannot open the audio device ({}); sound is off", Mix_GetError());
        return;
    }
    m_open = true;
    Mixer().AllocateChannels(kEffectChannels);
    g_musicStopped.store(false);
    Mixer().HookMusicFinished(OnMusicStopped);
    // What the game asked for while the device was closed takes effect now.
    Mixer().VolumeMusic(MixerVolume(m_musicVolume));
    Mixer().Volume(-1, MixerVolume(m_effectsVolume));
    if (m_current) {
        const bool paused = m_paused;
        PlayMusic(*m_current, m_loop);
        if (paused) {
            PauseMusic();
        }
    }
}

SdlMixerAudioDevice::~SdlMixerAudioDevice() {
    if (m_open) {
        Mixer().HookMusicFinished(nullptr);
        Mixer().HaltMusic();
        Mixer().HaltChannel(-1);
        m_chunks.clear();
        m_music.clear();
        Mixer().CloseAudio();
    }
    if (m_sdlAudio) {
        if (m_mixInitFlags != 0) {
            Mixer().Quit();
        }
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlMixerAudioDevice::PlayMusic(const std::string& name, bool loop) {
    m_current = name;
    m_loop = loop;
    m_paused = false;
    if (!m_open) {
        return;
    }
    HaltMusic();
    Mixer().ResumeMusic(); // a pause outlives the track it was made on
    Mix_Music* music = Music(name);
    if (music == nullptr || Mixer().PlayMusic(music, loop ? -1 : 1) != 0) {
        if (music != nullptr) {
            Log::Format("[Audio] cannot play music '{}' ({})", name, Mix_GetError());
        }
        m_current.reset();
    }
}

void SdlMixerAudioDevice::StopMusic() {
    m_current.reset();
    m_paused = false;
    if (m_open) {
        HaltMusic();
    }
}

void SdlMixerAudioDevice::PauseMusic() {
    if (!m_current) {
        return;
    }
    m_paused = true;
    if (m_open) {
        Mixer().PauseMusic();
    }
}

void SdlMixerAudioDevice::ResumeMusic() {
    if (!m_paused) {
        return;
    }
    m_paused = false;
    if (m_open) {
        Mixer().ResumeMusic();
    }
}

std::optional<std::string> SdlMixerAudioDevice::CurrentMusic() const {
    return m_current;
}

bool SdlMixerAudioDevice::IsMusicPlaying() const {
    return m_current.has_value() && !m_paused;
}

void SdlMixerAudioDevice::PlayEffect(const std::string& name) {
    if (!m_open) {
        return;
    }
    Mix_Chunk* chunk = Chunk(name);
    if (chunk == nullptr) {
        return;
    }
    if (Mixer().PlayChannel(-1, chunk, 0) == -1) {
        // Every channel is busy: a fresh effect matters more than the tail of the oldest one.
        int oldest = Mixer().GroupOldest(-1);
        if (oldest != -1) {
            Mixer().PlayChannel(oldest, chunk, 0);
        }
    }
}

void SdlMixerAudioDevice::StopAllEffects() {
    if (m_open) {
        Mixer().HaltChannel(-1);
    }
}

void SdlMixerAudioDevice::SetMusicVolume(float volume) {
    m_musicVolume = volume;
    if (m_open) {
        Mixer().VolumeMusic(MixerVolume(volume));
    }
}

void SdlMixerAudioDevice::SetEffectsVolume(float volume) {
    m_effectsVolume = volume;
    if (m_open) {
        Mixer().Volume(-1, MixerVolume(volume));
    }
}

void SdlMixerAudioDevice::SetMusicFinishedHandler(MusicFinishedHandler handler) {
    m_onMusicFinished = std::move(handler);
}

void SdlMixerAudioDevice::Update(float /*dt*/) {
    if (!g_musicStopped.exchange(false) || !m_current || m_loop) {
        return;
    }
    // Cleared before the handler runs, because the handler usually starts the next track.
    std::string finished = *std::exchange(m_current, std::nullopt);
    m_paused = false;
    if (m_onMusicFinished) {
        m_onMusicFinished(finished);
    }
}

void SdlMixerAudioDevice::HaltMusic() {
    // Mix_HaltMusic runs the hook before it returns; clearing the flag afterwards keeps a stop
    // or a replacement from being reported as the end of the track. Nothing is playing by then,
    // so the audio thread cannot set it again until the next track starts.
    Mixer().HaltMusic();
    g_musicStopped.store(false);
}

Mix_Chunk* SdlMixerAudioDevice::Chunk(const std::string& name) {
    if (auto it = m_chunks.find(name); it != m_chunks.end()) {
        return it->second.get();
    }
    auto path = Find(name);
    if (!path) {
        return nullptr;
    }
    // Mix_LoadWAV loses its file handle when decoding fails, so the handle is ours to close.
    SDL_RWops* file = SDL_RWFromFile(path->string().c_str(), "rb");
    Mix_Chunk* chunk = file != nullptr ? Mixer().LoadWAV_RW(file, 0) : nullptr;
    if (file != nullptr) {
        SDL_RWclose(file);
    }
    if (chunk == nullptr) {
        Undecodable(name, *path);
        return nullptr;
    }
    m_chunks.emplace(name, chunk);
    return chunk;
}

Mix_Music* SdlMixerAudioDevice::Music(const std::string& name) {
    if (auto it = m_music.find(name); it != m_music.end()) {
        return it->second.get();
    }
    auto path = Find(name);
    if (!path) {
        return nullptr;
    }
    Mix_Music* music = Mixer().LoadMUS(path->string().c_str());
    if (music == nullptr) {
        Undecodable(name, *path);
        return nullptr;
    }
    m_music.emplace(name, music);
    return music;
}

std::optional<std::filesystem::path> SdlMixerAudioDevice::Find(const std::string& name) {
    if (m_failed.contains(name)) {
        return std::nullopt;
    }
    auto path = m_lookup ? m_lookup(name) : std::nullopt;
    if (!path) {
        m_failed.insert(name);
        Log::Format("[Audio] sound '{}' not found", name);
    }
    return path;
}

void SdlMixerAudioDevice::Undecodable(const std::string& name, const std::filesystem::path& path) {
    m_failed.insert(name);
    Log::Format("[Audio] cannot decode sound '{}' from {} ({})", name, path.string(), Mix_GetError());
}

} // namespace Quenbrook
