#include "engine/render/sdl/ImageLibrary.h"

#include <dlfcn.h>

#include "engine/core/DynamicSymbol.h"
#include "engine/core/Log.h"

namespace Quenbrook {

ImageLibrary ImageLibrary::Open() {
    ImageLibrary img;
    void* library = dlopen("libSDL2_image-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        Log::Format("[Render] SDL_image could not be opened ({}); pictures that need decoding are not shown",
                    dlerror());
        return img;
    }
    // Kept open for the process's life: the surfaces it makes are freed by SDL, not by it.
    const bool all = BindSymbol(library, "IMG_Init", img.Init) &&
                     BindSymbol(library, "IMG_LoadSizedSVG_RW", img.LoadSizedSVG_RW) &&
                     BindSymbol(library, "IMG_LoadPNG_RW", img.LoadPNG_RW) &&
                     BindSymbol(library, "IMG_SavePNG", img.SavePNG);
    if (!all) {
        Log::Write("[Render] SDL_image lacks a function the game needs (2.6 or later has them)");
        return ImageLibrary{};
    }
    if ((img.Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        Log::Format("[Render] Could not start SDL_image for PNG: {}", IMG_GetError());
    }
    img.m_bAvailable = true;
    return img;
}

const ImageLibrary& ImageLibrary::Get() {
    static const ImageLibrary img = Open();
    return img;
}

} // namespace Quenbrook
