#include "engine/render/sdl/PictureCache.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include <SDL.h>

#include "engine/assets/PngHeader.h"
#include "engine/core/FileBytes.h"
#include "engine/core/Log.h"
#include "engine/render/sdl/ImageLibrary.h"

namespace Quenbrook {

namespace {
// A missing picture may still arrive (a content download); look again now and then, quietly.
constexpr uint64_t kRetryFrames = 300;
constexpr size_t kRasterEntries = 512;
constexpr size_t kRasterBytes = size_t{192} * 1024 * 1024;

SDL_Surface* RasteriseSvg(const std::string& bytes, int width, int height) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        return nullptr;
    }
    const ImageLibrary& img = ImageLibrary::Get();
    SDL_Surface* surface = img.Available() ? img.LoadSizedSVG_RW(rw, width, height) : nullptr;
    SDL_RWclose(rw);
    // Converted before the raster cache keeps it, so that later starts upload it as read.
    return SdlTexture::InTextureFormat(surface);
}

// The value of one attribute of a tag, in single or double quotes; "" when absent.
std::string Attribute(std::string_view tag, std::string_view name) {
    for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        const bool wordStart = at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1]));
        size_t quote = at + name.size();
        while (quote < tag.size() && (tag[quote] == '=' || tag[quote] == ' ')) {
            ++quote;
        }
        if (!wordStart || quote >= tag.size() || (tag[quote] != '"' && tag[quote] != '\'')) {
            continue;
        }
        size_t end = tag.find(tag[quote], quote + 1);
        if (end != std::string_view::npos) {
            return std::string(tag.substr(quote + 1, end - quote - 1));
        }
    }
    return "";
}

// A length in user units ("720", "720px"); 0 for a percentage or anything else.
float Length(const std::string& text) {
    char* end = nullptr;
    float value = std::strtof(text.c_str(), &end);
    std::string_view unit(end);
    return end != text.c_str() && (unit.empty() || unit == "px") && value > 0 ? value : 0.0f;
}

// The proportions the rasteriser gives the document, read from its root element (width and
// height, else the view box) so that finding them costs no rasterising; 0 when they cannot be
// read there.
float SvgAspect(const std::string& bytes) {
    const size_t open = bytes.find("<svg");
    const size_t close = open == std::string::npos ? open : bytes.find('>', open);
    if (close == std::string::npos) {
        return 0.0f;
    }
    const std::string_view tag = std::string_view(bytes).substr(open, close - open);
    float width = Length(Attribute(tag, "width"));
    float height = Length(Attribute(tag, "height"));
    if (width <= 0 || height <= 0) {
        float x = 0, y = 0;
        if (std::sscanf(Attribute(tag, "viewBox").c_str(), "%f%*[ ,]%f%*[ ,]%f%*[ ,]%f", &x, &y, &width,
                        &height) != 4) {
            return 0.0f;
        }
    }
    return width > 0 && height > 0 ? width / height : 0.0f;
}

bool EndsWithSvg(const std::filesystem::path& path) {
    std::string ext = path.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".svg";
}
} // namespace

PictureCache::PictureCache(SDL_Renderer* renderer, Finder finder, std::filesystem::path rasterDir)
    : m_pRenderer(renderer), m_finder(std::move(finder)), m_disk(std::move(rasterDir)),
      m_rasters(kRasterEntries, kRasterBytes) {
    SDL_RendererInfo info;
    if (renderer && SDL_GetRendererInfo(renderer, &info) == 0 && info.max_texture_width > 0 &&
        info.max_texture_height > 0) {
        m_maxTextureSize = std::min({m_maxTextureSize, info.max_texture_width, info.max_texture_height});
    }
}

int PictureCache::StepUp(float pixels) {
    int n = std::max(1, static_cast<int>(std::ceil(pixels)));
    if (n <= 16) {
        return n;
    }
    int octave = static_cast<int>(std::floor(std::log2(static_cast<float>(n))));
    int step = 1 << std::max(0, octave - 3);
    return (n + step - 1) / step * step;
}

const PictureCache::Source* PictureCache::Resolve(const std::string& name) {
    auto [it, inserted] = m_sources.try_emplace(name);
    Source& source = it->second;
    if (inserted || (!source.usable && m_frame >= source.retryFrame)) {
        Load(name, source);
    }
    return source.usable ? &source : nullptr;
}

void PictureCache::Load(const std::string& name, Source& source) {
    source.retryFrame = m_frame + kRetryFrames;
    auto fail = [&](const std::string& why) {
        if (!source.logged) {
            source.logged = true;
            Log::Format("[Render] Picture '{}' {}; drawing a placeholder", name, why);
        }
    };
    std::optional<std::filesystem::path> path = m_finder ? m_finder(name) : std::nullopt;
    if (!path) {
        fail("was not found");
        return;
    }
    source.path = *path;
    source.svg = EndsWithSvg(*path);
    if (source.svg) {
        if (!ReadFileBytes(*path, source.bytes)) {
            fail(fmt::format("could not be read from {}", path->string()));
            return;
        }
        // The document's own proportions decide how big a raster covers a drawn rectangle.
        // Read from its header when they can be (start-up draws a dozen pictures); else a
        // small raster tells them.
        source.hash = RasterDiskCache::Hash(source.bytes);
        source.aspect = SvgAspect(source.bytes);
        if (source.aspect > 0) {
            source.usable = true;
            return;
        }
        SDL_Surface* probe = RasteriseSvg(source.bytes, 256, 0);
        if (!probe || probe->w <= 0 || probe->h <= 0) {
            if (probe) {
                SDL_FreeSurface(probe);
            }
            fail(fmt::format("could not be decoded from {}: {}", path->string(), IMG_GetError()));
            return;
        }
        source.aspect = static_cast<float>(probe->w) / static_cast<float>(probe->h);
        SDL_FreeSurface(probe);
    } else {
        std::string bytes;
        if (!ReadFileBytes(*path, bytes)) {
            fail(fmt::format("could not be read from {}", path->string()));
            return;
        }
        // The header's size decides before anything is decoded: a picture larger than a texture
        // would take gigabytes and stall the frame, only to be refused by the renderer.
        std::optional<PixelSize> size = PngPixelSize(bytes);
        if (!size) {
            fail(fmt::format("in {} is neither an SVG nor a PNG", path->string()));
            return;
        }
        const auto limit = static_cast<uint32_t>(m_maxTextureSize);
        if (size->width > limit || size->height > limit) {
            fail(fmt::format("in {} is {} x {} pixels, over the texture limit of {} x {}", path->string(),
                             size->width, size->height, limit, limit));
            return;
        }
        const ImageLibrary& img = ImageLibrary::Get();
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        SDL_Surface* surface = rw && img.Available() ? img.LoadPNG_RW(rw) : nullptr;
        if (rw) {
            SDL_RWclose(rw);
        }
        source.full = SdlTexture::FromSurface(m_pRenderer, surface);
        if (surface) {
            SDL_FreeSurface(surface);
        }
        if (!source.full) {
            fail(fmt::format("could not be decoded from {}: {}", path->string(), IMG_GetError()));
            return;
        }
        source.aspect = static_cast<float>(source.full->Width()) / static_cast<float>(source.full->Height());
    }
    source.usable = true;
}

SDL_Texture* PictureCache::Texture(const Source& source, float drawnWidth, float drawnHeight) {
    if (!source.svg) {
        return source.full ? source.full->Get() : nullptr;
    }
    // Cover the drawn rectangle at the picture's own proportions, in steps.
    float width = std::max(drawnWidth, drawnHeight * source.aspect);
    int rasterW = std::clamp(StepUp(width), 1, m_maxTextureSize);
    int rasterH = std::clamp(static_cast<int>(std::ceil(rasterW / source.aspect)), 1, m_maxTextureSize);
    RasterKey key{&source, rasterW, rasterH};
    if (SharedTexture* hit = m_rasters.Get(key)) {
        return (*hit) ? (*hit)->Get() : nullptr;
    }
    SharedTexture texture;
    if (RasterDiskCache::Raster stored = m_disk.Load(source.hash, rasterW, rasterH)) {
        texture = SdlTexture::FromSurface(m_pRenderer, stored.get());
    } else if (SDL_Surface* surface = RasteriseSvg(source.bytes, rasterW, rasterH)) {
        m_disk.Store(source.hash, rasterW, rasterH, *surface);
        texture = SdlTexture::FromSurface(m_pRenderer, surface);
        SDL_FreeSurface(surface);
    }
    size_t cost = texture ? texture->Bytes() : 1;
    SharedTexture& stored = m_rasters.Put(key, std::move(texture), cost);
    return stored ? stored->Get() : nullptr;
}

void PictureCache::Forget() {
    m_rasters.Clear();
    m_sources.clear();
}

} // namespace Quenbrook
