#include "engine/render/sdl/SdlTexture.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace Quenbrook {
namespace {

// Pictures arrive in whatever order of channels their decoder chose; they are all kept in the
// one texture format, with every channel where it was.
TEST(SdlTexture, SurfacesComeInTheTextureFormatWithTheirColoursKept) {
    for (Uint32 format : {SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_RGBA8888, SDL_PIXELFORMAT_ARGB8888}) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, format);
        ASSERT_NE(surface, nullptr);
        auto* pixels = static_cast<Uint32*>(surface->pixels);
        pixels[0] = SDL_MapRGBA(surface->format, 10, 20, 30, 40);
        pixels[1] = SDL_MapRGBA(surface->format, 250, 0, 128, 255);

        SDL_Surface* converted = SdlTexture::InTextureFormat(surface); // frees the original
        ASSERT_NE(converted, nullptr);
        EXPECT_EQ(converted->format->format, SDL_PIXELFORMAT_ARGB8888) << SDL_GetPixelFormatName(format);
        Uint8 r = 0, g = 0, b = 0, a = 0;
        auto* out = static_cast<Uint32*>(converted->pixels);
        SDL_GetRGBA(out[0], converted->format, &r, &g, &b, &a);
        EXPECT_EQ((std::array<int, 4>{r, g, b, a}), (std::array<int, 4>{10, 20, 30, 40}));
        SDL_GetRGBA(out[1], converted->format, &r, &g, &b, &a);
        EXPECT_EQ((std::array<int, 4>{r, g, b, a}), (std::array<int, 4>{250, 0, 128, 255}));
        SDL_FreeSurface(converted);
    }
}

} // namespace
} // namespace Quenbrook
