#include "engine/render/sdl/OffscreenShot.h"

#include <memory>

#include <SDL.h>

#include "engine/render/sdl/ImageLibrary.h"

namespace Quenbrook {

namespace {
bool Fail(std::string* error, const std::string& why) {
    if (error) {
        *error = why;
    }
    return false;
}
} // namespace

bool RenderToPng(const std::vector<Node*>& roots, const RenderAssets& assets,
                 const std::filesystem::path& file, int width, int height, std::string* error) {
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        return Fail(error, "screenshot size out of range");
    }
    const ImageLibrary& img = ImageLibrary::Get();
    if (!img.Available()) {
        return Fail(error, "SDL_image is not available to write PNG");
    }
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
    if (!surface) {
        return Fail(error, std::string("could not make a surface: ") + SDL_GetError());
    }
    std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> renderer(SDL_CreateSoftwareRenderer(surface.get()),
                                                                    SDL_DestroyRenderer);
    if (!renderer) {
        return Fail(error, std::string("could not make a software renderer: ") + SDL_GetError());
    }
    {
        // Its textures must go before the renderer does.
        SdlRenderer drawer(renderer.get(), assets);
        drawer.Draw(roots);
        SDL_RenderFlush(renderer.get());
    }
    std::error_code ec;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    if (img.SavePNG(surface.get(), file.string().c_str()) != 0) {
        return Fail(error, "could not write " + file.string() + ": " + IMG_GetError());
    }
    return true;
}

} // namespace Quenbrook
