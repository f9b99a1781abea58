#include "engine/render/sdl/SdlTexture.h"

#include <SDL.h>

namespace Quenbrook {

SdlTexture::~SdlTexture() {
    if (m_pTexture) {
        SDL_DestroyTexture(m_pTexture);
    }
}

std::shared_ptr<SdlTexture> SdlTexture::FromSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
    if (!surface) {
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (!texture) {
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return std::make_shared<SdlTexture>(texture, surface->w, surface->h);
}

} // namespace Quenbrook
