#include "engine/audio/sdl/MixerLibrary.h"

#include <dlfcn.h>

#include "engine/core/DynamicSymbol.h"
#include "engine/core/Log.h"

namespace Quenbrook {

MixerLibrary MixerLibrary::Open() {
    MixerLibrary mix;
    void* library = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        Log::Format("[Audio] SDL_mixer could not be opened ({}); sound is off", dlerror());
        return mix;
    }
    // Kept open for the process's life: its audio thread runs until the device closes.
    bool all = BindSymbol(library, "Mix_Init", mix.Init) && BindSymbol(library, "Mix_Quit", mix.Quit) &&
               BindSymbol(library, "Mix_OpenAudio", mix.OpenAudio) &&
               BindSymbol(library, "Mix_CloseAudio", mix.CloseAudio) &&
               BindSymbol(library, "Mix_AllocateChannels", mix.AllocateChannels) &&
               BindSymbol(library, "Mix_HookMusicFinished", mix.HookMusicFinished) &&
               BindSymbol(library, "Mix_LoadMUS", mix.LoadMUS) &&
               BindSymbol(library, "Mix_FreeMusic", mix.FreeMusic) &&
               BindSymbol(library, "Mix_PlayMusic", mix.PlayMusic) &&
               BindSymbol(library, "Mix_HaltMusic", mix.HaltMusic) &&
               BindSymbol(library, "Mix_PauseMusic", mix.PauseMusic) &&
               BindSymbol(library, "Mix_ResumeMusic", mix.ResumeMusic) &&
               BindSymbol(library, "Mix_PausedMusic", mix.PausedMusic) &&
               BindSymbol(library, "Mix_VolumeMusic", mix.VolumeMusic) &&
               BindSymbol(library, "Mix_LoadWAV_RW", mix.LoadWAV_RW) &&
               BindSymbol(library, "Mix_FreeChunk", mix.FreeChunk) &&
               BindSymbol(library, "Mix_PlayChannel", mix.PlayChannel) &&
               BindSymbol(library, "Mix_HaltChannel", mix.HaltChannel) &&
               BindSymbol(library, "Mix_GroupOldest", mix.GroupOldest) &&
               BindSymbol(library, "Mix_Volume", mix.Volume);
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
