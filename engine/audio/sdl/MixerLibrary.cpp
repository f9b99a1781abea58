#include "engine/audio/sdl/MixerLibrary.h"

#include <dlfcn.h>

#include "engine/core/Log.h"

namespace Quenbrook {

namespace {

template <typename Function> bool Bind(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name)); // NOLINT: dlsym's contract
    return function != nullptr;
}

} // namespace

MixerLibrary MixerLibrary::Open() {
    MixerLibrary mix;
    void* library = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        Log::Format("[Audio] SDL_mixer could not be opened ({}); sound is off", dlerror());
        return mix;
    }
    // Kept open for the process's life: its audio thread runs until the device closes.
    bool all =
        Bind(library, "Mix_Init", mix.Init) && Bind(library, "Mix_Quit", mix.Quit) &&
        Bind(library, "Mix_OpenAudio", mix.OpenAudio) && Bind(library, "Mix_CloseAudio", mix.CloseAudio) &&
        Bind(library, "Mix_AllocateChannels", mix.AllocateChannels) &&
        Bind(library, "Mix_HookMusicFinished", mix.HookMusicFinished) &&
        Bind(library, "Mix_LoadMUS", mix.LoadMUS) && Bind(library, "Mix_FreeMusic", mix.FreeMusic) &&
        Bind(library, "Mix_PlayMusic", mix.PlayMusic) && Bind(library, "Mix_HaltMusic", mix.HaltMusic) &&
        Bind(library, "Mix_PauseMusic", mix.PauseMusic) &&
        Bind(library, "Mix_ResumeMusic", mix.ResumeMusic) &&
        Bind(library, "Mix_PausedMusic", mix.PausedMusic) &&
        Bind(library, "Mix_VolumeMusic", mix.VolumeMusic) &&
        Bind(library, "Mix_LoadWAV_RW", mix.LoadWAV_RW) && Bind(library, "Mix_FreeChunk", mix.FreeChunk) &&
        Bind(library, "Mix_PlayChannel", mix.PlayChannel) &&
        Bind(library, "Mix_HaltChannel", mix.HaltChannel) &&
        Bind(library, "Mix_GroupOldest", mix.GroupOldest) && Bind(library, "Mix_Volume", mix.Volume);
    if (!all) {
        Log::Write("[Audio] SDL_mixer lacks a function the game needs (2.6 or later has them); sound is off");
        return MixerLibrary{};
    }
    mix.m_bAvailable = true;
    return mix;
}

const MixerLibrary& MixerLibrary::Get() {
    static const MixerLibrary mix = Open();
    return mix;
}

} // namespace Quenbrook
