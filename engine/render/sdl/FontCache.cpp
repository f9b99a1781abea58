#include "engine/render/sdl/FontCache.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/core/Log.h"
#include "engine/render/sdl/SdlRuntime.h"

namespace Quenbrook {

namespace {
constexpr size_t kFontEntries = 48;
constexpr size_t kRunEntries = 2048;
constexpr size_t kRunBytes = size_t{64} * 1024 * 1024;
} // namespace

FontCache::FontCache(SDL_Renderer* renderer, Finder finder)
    : m_pRenderer(renderer), m_finder(std::move(finder)), m_fonts(kFontEntries, SIZE_MAX),
      m_runs(kRunEntries, kRunBytes) {}

FontCache::~FontCache() {
    // Fonts read from the face bytes, so they go first.
    m_runs.Clear();
    m_fonts.Clear();
}

void FontCache::LoadFace(bool bold) {
    Face& face = m_faces[bold ? 1 : 0];
    if (face.tried) {
        return;
    }
    face.tried = true;
    if (!m_finder || !SdlRuntime::EnsureFonts()) {
        return; // FaceFor says what that means
    }
    // A damaged file (a broken download, a truncated package) must not cost the player every text.
    for (const std::filesystem::path& path : m_finder(bold)) {
        if (LoadFaceFrom(face, path)) {
            face.loaded = true;
            return;
        }
    }
}

bool FontCache::LoadFaceFrom(Face& face, const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    face.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in || face.bytes.empty()) {
        Log::Format("[Render] Font file {} could not be read; trying the next", path.string());
        face.bytes.clear();
        return false;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(face.bytes.data(), static_cast<int>(face.bytes.size()));
    TTF_Font* probe = rw ? TTF_OpenFontRW(rw, 1, 16) : nullptr;
    if (!probe) {
        Log::Format("[Render] Font file {} could not be opened: {}; trying the next", path.string(),
                    TTF_GetError());
        face.bytes.clear();
        return false;
    }
    TTF_CloseFont(probe);
    return true;
}

FontCache::Face* FontCache::FaceFor(bool bold, bool& synthesiseBold) {
    synthesiseBold = false;
    LoadFace(bold);
    if (m_faces[bold ? 1 : 0].loaded) {
        return &m_faces[bold ? 1 : 0];
    }
    // Without its own file, bold is drawn by emboldening the regular face, and regular falls
    // back on the bold file rather than showing nothing.
    LoadFace(!bold);
    if (m_faces[bold ? 0 : 1].loaded) {
        if (!m_bLoggedFallback) {
            m_bLoggedFallback = true;
            Log::Format("[Render] No usable {} font: using the {} one", bold ? "bold" : "regular",
                        bold ? "regular" : "bold");
        }
        synthesiseBold = bold;
        return &m_faces[bold ? 0 : 1];
    }
    if (!m_bLoggedNoFont) {
        m_bLoggedNoFont = true;
        Log::Write("[Render] No font was found: text is not drawn");
    }
    return nullptr;
}

bool FontCache::Available() {
    bool synthesise = false;
    return FaceFor(false, synthesise) != nullptr;
}

std::shared_ptr<TTF_Font> FontCache::Font(int pixelSize, bool bold, int outline) {
    pixelSize = std::clamp(pixelSize, 1, 1024);
    FontKey key{pixelSize, bold, outline};
    if (auto* hit = m_fonts.Get(key)) {
        return *hit;
    }
    bool synthesise = false;
    Face* face = FaceFor(bold, synthesise);
    if (!face) {
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(face->bytes.data(), static_cast<int>(face->bytes.size()));
    TTF_Font* raw = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    if (!raw) {
        return nullptr;
    }
    if (synthesise) {
        TTF_SetFontStyle(raw, TTF_STYLE_BOLD);
    }
    if (outline > 0) {
        TTF_SetFontOutline(raw, outline);
    }
    std::shared_ptr<TTF_Font> font(raw, [](TTF_Font* f) { TTF_CloseFont(f); });
    m_fonts.Put(key, font, 1);
    return font;
}

int FontCache::Width(const std::string& utf8, int pixelSize, bool bold) {
    auto font = Font(pixelSize, bold, 0);
    int w = 0, h = 0;
    if (!font || utf8.empty() || TTF_SizeUTF8(font.get(), utf8.c_str(), &w, &h) != 0) {
        return 0;
    }
    return w;
}

FontMetrics FontCache::Metrics(int pixelSize, bool bold) {
    auto font = Font(pixelSize, bold, 0);
    if (!font) {
        return {pixelSize, 0, pixelSize};
    }
    return {TTF_FontAscent(font.get()), -TTF_FontDescent(font.get()), TTF_FontLineSkip(font.get())};
}

SharedTexture FontCache::Render(const std::string& utf8, int pixelSize, bool bold, int outline) {
    RunKey key{utf8, pixelSize, bold, outline};
    if (SharedTexture* hit = m_runs.Get(key)) {
        return *hit;
    }
    auto font = Font(pixelSize, bold, outline);
    if (!font) {
        return nullptr;
    }
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font.get(), utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface && !m_bLoggedRenderError) {
        m_bLoggedRenderError = true;
        Log::Format("[Render] Text could not be rendered: {}", TTF_GetError());
    }
    SharedTexture texture = SdlTexture::FromSurface(m_pRenderer, surface);
    if (surface && !texture && !m_bLoggedRenderError) {
        m_bLoggedRenderError = true;
        Log::Format("[Render] A {}x{} text texture could not be made: {}", surface->w, surface->h,
                    SDL_GetError());
    }
    if (surface) {
        SDL_FreeSurface(surface);
    }
    size_t cost = texture ? texture->Bytes() : 1;
    return m_runs.Put(key, texture, cost);
}

} // namespace Quenbrook
