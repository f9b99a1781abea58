#include "engine/render/sdl/SdlTexture.h"

#include <SDL.h>

namespace Quenbrook {

namespace {
// Text, flat shapes and pictures in one format: a software GL driver compiles a shader variant
// for each texture format a frame samples, and the first frame pays for every one of them.
constexpr Uint32 kPixelFormat = SDL_PIXELFORMAT_ARGB8888;
} // namespace

SdlTexture::~SdlTexture() {
    if (m_pTexture) {
        SDL_DestroyTexture(m_pTexture);
    }
}

std::shared_ptr<SdlTexture> SdlTexture::FromSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
    if (!surface) {
        return nullptr;
    }
    SDL_Surface* converted = nullptr;
    if (surface->format->format != kPixelFormat) {
        converted = SDL_ConvertSurfaceFormat(surface, kPixelFormat, 0);
        if (!converted) {
            return nullptr;
        }
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, converted ? converted : surface);
    if (converted) {
        SDL_FreeSurface(converted);
    }
    if (!texture) {
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return std::make_shared<SdlTexture>(texture, surface->w, surface->h);
}

SDL_Surface* SdlTexture::InTextureFormat(SDL_Surface* surface) {
    if (!surface || surface->format->format == kPixelFormat) {
        return surface;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, kPixelFormat, 0);
    SDL_FreeSurface(surface);
    return converted;
}

} // namespace Quenbrook
