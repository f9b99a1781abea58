#pragma once

#include <memory>

struct SDL_Texture;
struct SDL_Renderer;
struct SDL_Surface;

namespace Quenbrook {

// An owned texture with its size. Shared so a cached layout can keep drawing a texture that a
// cache has already let go of; it must not outlive the SDL_Renderer that made it.
class SdlTexture {
public:
    SdlTexture(SDL_Texture* texture, int width, int height)
        : m_pTexture(texture), m_width(width), m_height(height) {}
    ~SdlTexture();
    SdlTexture(const SdlTexture&) = delete;
    SdlTexture& operator=(const SdlTexture&) = delete;

    // Uploads a surface with blending and linear filtering; nullptr when the renderer refuses.
    // Every texture is made in one pixel format (kPixelFormat), converting when needed.
    static std::shared_ptr<SdlTexture> FromSurface(SDL_Renderer* renderer, SDL_Surface* surface);
    // The surface in the texture format: itself, or a converted copy that replaces (and frees)
    // it; nullptr when the conversion fails.
    static SDL_Surface* InTextureFormat(SDL_Surface* surface);

    SDL_Texture* Get() const { return m_pTexture; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    size_t Bytes() const { return static_cast<size_t>(m_width) * static_cast<size_t>(m_height) * 4; }

private:
    SDL_Texture* m_pTexture;
    int m_width;
    int m_height;
};

using SharedTexture = std::shared_ptr<SdlTexture>;

} // namespace Quenbrook
