#pragma once

#include <SDL_image.h>

namespace Quenbrook {

// SDL_image, opened the first time a picture has to be decoded rather than at process start:
// linked in, it and the decoders it brings (TIFF, WebP, JPEG and theirs) cost the window game a
// few milliseconds before its first frame, which a returning player's start never uses (its
// pictures come back from the raster cache).
struct ImageLibrary {
    decltype(&IMG_Init) Init = nullptr;
    decltype(&IMG_LoadSizedSVG_RW) LoadSizedSVG_RW =
        nullptr;                                    // NOLINT(readability-identifier-naming): SDL_image's
    decltype(&IMG_LoadPNG_RW) LoadPNG_RW = nullptr; // NOLINT(readability-identifier-naming): SDL_image's
    decltype(&IMG_SavePNG) SavePNG = nullptr;

    // False when the library or one of its functions could not be found (logged once).
    bool Available() const { return m_bAvailable; }

    // Opened and started for PNG on the first call.
    static const ImageLibrary& Get();

private:
    static ImageLibrary Open();
    bool m_bAvailable = false;
};

} // namespace Quenbrook
