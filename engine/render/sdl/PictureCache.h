#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/render/LruCache.h"
#include "engine/render/sdl/RasterDiskCache.h"
#include "engine/render/sdl/SdlTexture.h"

struct SDL_Renderer;

namespace Quenbrook {

// Pictures by name: PNG read once at its own size, SVG rasterised at the size it is drawn (in
// steps of about an eighth of an octave, so a scale tween does not rasterise every frame).
// A name that does not resolve, or a file that does not decode, is logged once. Given a folder,
// SVG rasters are also kept there for the next run.
class PictureCache {
public:
    using Finder = std::function<std::optional<std::filesystem::path>(const std::string& picture)>;

    struct Source {
        std::filesystem::path path;
        bool svg = false;
        bool usable = false;
        std::string bytes;  // the SVG document, kept for re-rasterising
        uint64_t hash = 0;  // of the SVG document, naming its rasters on disk
        float aspect = 0;   // width / height of the picture itself
        SharedTexture full; // a PNG at its own size
        uint64_t retryFrame = 0;
        bool logged = false;
    };

    PictureCache(SDL_Renderer* renderer, Finder finder, std::filesystem::path rasterDir = {});

    void BeginFrame() { ++m_frame; }
    // The picture behind a name; nullptr while it is missing or broken.
    const Source* Resolve(const std::string& name);
    // A texture of the picture for drawing at about this many output pixels.
    SDL_Texture* Texture(const Source& source, float drawnWidth, float drawnHeight);
    // Drops everything, e.g. after new pictures arrived on disk.
    void Forget();

    // SVG rasters only grow in these steps.
    static int StepUp(float pixels);

private:
    // Sources stay put in their map until Forget, which drops the rasters too.
    struct RasterKey {
        const Source* source;
        int width;
        int height;
        bool operator==(const RasterKey&) const = default;
    };
    struct RasterKeyHash {
        size_t operator()(const RasterKey& k) const {
            return std::hash<const void*>()(k.source) ^ (static_cast<size_t>(k.width) * 73856093u) ^
                   (static_cast<size_t>(k.height) * 19349663u);
        }
    };

    void Load(const std::string& name, Source& source);

    SDL_Renderer* m_pRenderer;
    Finder m_finder;
    RasterDiskCache m_disk;
    std::unordered_map<std::string, Source> m_sources;
    LruCache<RasterKey, SharedTexture, RasterKeyHash> m_rasters;
    uint64_t m_frame = 0;
    int m_maxTextureSize = 4096;
};

} // namespace Quenbrook
