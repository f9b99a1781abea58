#include "engine/render/sdl/SdlRuntime.h"

#include <SDL.h>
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

} // namespace Quenbrook
