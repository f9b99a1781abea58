#pragma once

namespace Quenbrook {

// SDL_ttf and SDL_image are started once and stay up for the life of the process, so renderers
// and screenshots can come and go in any order. Nothing here needs the video subsystem.
class SdlRuntime {
public:
    // True when SDL_ttf is ready.
    static bool EnsureFonts();
    // True when SDL_image can read PNG (SVG needs no start-up).
    static bool EnsureImages();
};

} // namespace Quenbrook
