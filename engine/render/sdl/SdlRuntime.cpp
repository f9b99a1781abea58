#include "engine/render/sdl/SdlRuntime.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "engine/core/Log.h"

namespace Quenbrook {

bool SdlRuntime::EnsureFonts() {
    static const bool ready = [] {
        if (TTF_WasInit() > 0 || TTF_Init() == 0) {
            return true;
        }
        Log::Format("[Render] Could not start SDL_ttf: {}", TTF_GetError());
        return false;
    }();
    return ready;
}

bool SdlRuntime::EnsureImages() {
    static const bool ready = [] {
        if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0) {
            return true;
        }
        Log::Format("[Render] Could not start SDL_image for PNG: {}", IMG_GetError());
        return false;
    }();
    return ready;
}

} // namespace Quenbrook
