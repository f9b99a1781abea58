#pragma once

#include <SDL_mixer.h>

namespace Quenbrook {

// SDL_mixer, opened when the sound device opens rather than at process start: linked in, it and
// the libraries it brings (its synthesiser alone pulls in GLib, JACK and a dozen more) cost the
// window game a good part of its start-up before the first frame, and none of it is needed there.
struct MixerLibrary {
    decltype(&Mix_Init) Init = nullptr;
    decltype(&Mix_Quit) Quit = nullptr;
    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_HookMusicFinished) HookMusicFinished = nullptr;
    decltype(&Mix_LoadMUS) LoadMUS = nullptr;
    decltype(&Mix_FreeMusic) FreeMusic = nullptr;
    decltype(&Mix_PlayMusic) PlayMusic = nullptr;
    decltype(&Mix_HaltMusic) HaltMusic = nullptr;
    decltype(&Mix_PauseMusic) PauseMusic = nullptr;
    decltype(&Mix_ResumeMusic) ResumeMusic = nullptr;
    decltype(&Mix_PausedMusic) PausedMusic = nullptr;
    decltype(&Mix_VolumeMusic) VolumeMusic = nullptr;
    decltype(&Mix_LoadWAV_RW) LoadWAV_RW = nullptr; // NOLINT(readability-identifier-naming): SDL_mixer's
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_PlayChannel) PlayChannel = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_GroupOldest) GroupOldest = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;

    // False when the library or one of its functions could not be found (logged once).
    bool Available() const { return m_bAvailable; }

    // Opened on the first call, on the main thread.
    static const MixerLibrary& Get();

private:
    static MixerLibrary Open();
    bool m_bAvailable = false;
};

} // namespace Quenbrook
