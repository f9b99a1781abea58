#pragma once

namespace Quenbrook {

// SDL_ttf is started once and stays up for the life of the process, so renderers and
// screenshots can come and go in any order. Nothing here needs the video subsystem. (SDL_image
// starts with its library: ImageLibrary.h.)
class SdlRuntime {
public:
    // True when SDL_ttf is ready.
    static bool EnsureFonts();
};

} // namespace Quenbrook
