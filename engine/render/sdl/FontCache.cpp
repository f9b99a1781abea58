#include "engine/render/sdl/FontCache.h"

#include <algorithm>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/assets/FontCharacters.h"
#include "engine/core/FileBytes.h"
#include "engine/core/Log.h"
#include "engine/render/sdl/SdlRuntime.h"

namespace Quenbrook {

namespace {
constexpr size_t kFontEntries = 48;
constexpr size_t kRunEntries = 2048;
constexpr size_t kRunBytes = size_t{64} * 1024 * 1024;
constexpr size_t kFallbackFace = 2;
} // namespace

FontCache::FontCache(SDL_Renderer* renderer, Finder finder, FallbackFinder fallback)
    : m_pRenderer(renderer), m_finder(std::move(finder)), m_fallbackFinder(std::move(fallback)),
      m_fonts(kFontEntries, SIZE_MAX), m_runs(kRunEntries, kRunBytes) {}

FontCache::~FontCache() {
    // Fonts read from the face bytes, so they go first.
    m_runs.Clear();
    m_fonts.Clear();
}

void FontCache::LoadFace(size_t index, const std::vector<std::filesystem::path>& candidates) {
    Face& face = m_faces[index];
    face.tried = true;
    if (candidates.empty() || !SdlRuntime::EnsureFonts()) {
        return; // FaceFor says what that means
    }
    // A damaged file (a broken download, a truncated package) must not cost the player every text.
    for (const std::filesystem::path& path : candidates) {
        if (LoadFaceFrom(face, path)) {
            face.loaded = true;
            return;
        }
    }
}

bool FontCache::LoadFaceFrom(Face& face, const std::filesystem::path& path) {
    if (!ReadFileBytes(path, face.bytes) || face.bytes.empty()) {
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
    auto load = [this](bool style) {
        if (!m_faces[style ? 1 : 0].tried) {
            LoadFace(style ? 1 : 0, m_finder ? m_finder(style) : std::vector<std::filesystem::path>{});
        }
    };
    load(bold);
    if (m_faces[bold ? 1 : 0].loaded) {
        return &m_faces[bold ? 1 : 0];
    }
    load(!bold);
    // Without its own file, bold is drawn by emboldening the regular face, and regular falls
    // back on the bold file rather than showing nothing.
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

std::shared_ptr<TTF_Font> FontCache::Font(int pixelSize, bool bold, int outline, bool fallback) {
    pixelSize = std::clamp(pixelSize, 1, 1024);
    FontKey key{pixelSize, bold, outline, fallback};
    if (auto* hit = m_fonts.Get(key)) {
        return *hit;
    }
    bool synthesise = false;
    Face* face = nullptr;
    if (fallback) {
        Face& fallbackFace = m_faces[kFallbackFace];
        if (!fallbackFace.tried) {
            std::vector<std::filesystem::path> candidates;
            if (auto path = m_fallbackFinder ? m_fallbackFinder() : std::nullopt) {
                candidates.push_back(*path);
            }
            LoadFace(kFallbackFace, candidates);
        }
        face = fallbackFace.loaded ? &fallbackFace : nullptr;
        synthesise = bold; // the fallback has no bold face of its own
    } else {
        face = FaceFor(bold, synthesise);
    }
    if (!face) {
        return nullptr;
    }
    std::shared_ptr<TTF_Font> font = OpenFont(*face, pixelSize, synthesise, outline);
    if (font) {
        m_fonts.Put(key, font, 1);
    }
    return font;
}

std::shared_ptr<TTF_Font> FontCache::OpenFont(Face& face, int pixelSize, bool synthesise, int outline) {
    SDL_RWops* rw = SDL_RWFromConstMem(face.bytes.data(), static_cast<int>(face.bytes.size()));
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
    return std::shared_ptr<TTF_Font>(raw, [](TTF_Font* f) { TTF_CloseFont(f); });
}

std::vector<FontCache::Piece> FontCache::Pieces(const std::string& utf8, int pixelSize, bool bold,
                                                int outline) {
    std::shared_ptr<TTF_Font> main = Font(pixelSize, bold, outline);
    if (!main) {
        return {};
    }
    std::optional<std::u32string> characters = DecodeUtf8(utf8);
    auto provided = [&main](char32_t c) { return c < 0x80 || TTF_GlyphIsProvided32(main.get(), c) != 0; };
    if (!characters || std::all_of(characters->begin(), characters->end(), provided)) {
        return {{utf8, main}};
    }
    std::shared_ptr<TTF_Font> fallback = Font(pixelSize, bold, outline, true);
    std::vector<Piece> pieces;
    for (char32_t c : *characters) {
        // A character neither font has stays with the main font, which draws its box.
        bool useFallback = !provided(c) && fallback && TTF_GlyphIsProvided32(fallback.get(), c) != 0;
        const std::shared_ptr<TTF_Font>& font = useFallback ? fallback : main;
        if (pieces.empty() || pieces.back().font != font) {
            pieces.push_back({"", font});
        }
        pieces.back().text += EncodeUtf8(c);
    }
    return pieces;
}

int FontCache::Width(const std::string& utf8, int pixelSize, bool bold) {
    int width = 0;
    for (const Piece& piece : Pieces(utf8, pixelSize, bold, 0)) {
        int w = 0, h = 0;
        if (!piece.text.empty() && TTF_SizeUTF8(piece.font.get(), piece.text.c_str(), &w, &h) == 0) {
            width += w;
        }
    }
    return width;
}

SDL_Surface* FontCache::RenderPieces(const std::vector<Piece>& pieces, TTF_Font* main, int outline) {
    const SDL_Color white{255, 255, 255, 255};
    if (pieces.size() == 1) {
        return TTF_RenderUTF8_Blended(pieces[0].font.get(), pieces[0].text.c_str(), white);
    }
    // Each piece on the main font's baseline, in a surface as tall as the main font's own
    // renderings, so a text laid out with the main font's metrics lands where it was measured.
    // Outlined pieces overlap by the outline on each side, as one outlined rendering would.
    std::vector<SDL_Surface*> parts;
    int width = 2 * outline;
    for (const Piece& piece : pieces) {
        SDL_Surface* part = TTF_RenderUTF8_Blended(piece.font.get(), piece.text.c_str(), white);
        parts.push_back(part);
        width += part ? part->w - 2 * outline : 0;
    }
    const int height = TTF_FontHeight(main) + 2 * outline;
    SDL_Surface* whole =
        width > 0 ? SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888) : nullptr;
    if (whole) {
        // Transparent white, so blending the white pieces on it leaves white and adds alpha.
        SDL_FillRect(whole, nullptr, SDL_MapRGBA(whole->format, 255, 255, 255, 0));
    }
    int x = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (!parts[i]) {
            continue;
        }
        if (whole) {
            SDL_Rect at{x, TTF_FontAscent(main) - TTF_FontAscent(pieces[i].font.get()), parts[i]->w,
                        parts[i]->h};
            SDL_SetSurfaceBlendMode(parts[i], SDL_BLENDMODE_BLEND);
            SDL_BlitSurface(parts[i], nullptr, whole, &at);
            x += parts[i]->w - 2 * outline;
        }
        SDL_FreeSurface(parts[i]);
    }
    return whole;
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
    SDL_Surface* surface = RenderPieces(Pieces(utf8, pixelSize, bold, outline), font.get(), outline);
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
