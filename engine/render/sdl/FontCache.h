#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/LruCache.h"
#include "engine/render/TextLayout.h"
#include "engine/render/sdl/SdlTexture.h"

struct SDL_Renderer;
struct SDL_Surface;
typedef struct _TTF_Font TTF_Font; // NOLINT(bugprone-reserved-identifier): SDL_ttf's own name

namespace Quenbrook {

// Fonts by pixel size, and rendered stretches of text. The font files are read once and opened
// from memory at each size; stretches are rendered white so one texture serves every colour
// (the vertex colour tints it). Both caches forget their least recently used entries.
// Characters the regular or bold font has no glyph for are drawn from the fallback font, which
// is read the first time such a character appears.
class FontCache : public TextMeasurer {
public:
    // The font files of a style, best first; one that cannot be read or opened gives way to the next.
    using Finder = std::function<std::vector<std::filesystem::path>(bool bold)>;
    using FallbackFinder = std::function<std::optional<std::filesystem::path>()>;

    FontCache(SDL_Renderer* renderer, Finder finder, FallbackFinder fallback = {});
    ~FontCache() override;

    // False when no font file could be found or opened at all (logged once).
    bool Available();

    int Width(const std::string& utf8, int pixelSize, bool bold) override;
    FontMetrics Metrics(int pixelSize, bool bold) override;

    // A white rendering of the text; with an outline, the outline alone, larger by the outline
    // width on every side. nullptr when it cannot be rendered.
    SharedTexture Render(const std::string& utf8, int pixelSize, bool bold, int outline);

private:
    struct FontKey {
        int pixelSize;
        bool bold;
        int outline;
        bool fallback = false;
        bool operator==(const FontKey&) const = default;
    };
    struct FontKeyHash {
        size_t operator()(const FontKey& k) const {
            return static_cast<size_t>(k.pixelSize) * 131u + static_cast<size_t>(k.outline) * 7u +
                   (k.bold ? 1u : 0u) + (k.fallback ? 2u : 0u);
        }
    };
    // A stretch of text drawn from one font.
    struct Piece {
        std::string text;
        std::shared_ptr<TTF_Font> font;
    };
    struct RunKey {
        std::string text;
        int pixelSize;
        bool bold;
        int outline;
        bool operator==(const RunKey&) const = default;
    };
    struct RunKeyHash {
        size_t operator()(const RunKey& k) const {
            return std::hash<std::string>()(k.text) ^
                   (FontKeyHash()(FontKey{k.pixelSize, k.bold, k.outline}) << 1);
        }
    };
    struct Face {
        bool tried = false;
        bool loaded = false;
        std::string bytes;
    };

    std::shared_ptr<TTF_Font> Font(int pixelSize, bool bold, int outline, bool fallback = false);
    std::shared_ptr<TTF_Font> OpenFont(Face& face, int pixelSize, bool synthesiseBold, int outline);
    Face* FaceFor(bool bold, bool& synthesiseBold);
    void LoadFace(size_t index, const std::vector<std::filesystem::path>& candidates);
    // Reads and probes one file into the face; false (logged) when it cannot serve.
    static bool LoadFaceFrom(Face& face, const std::filesystem::path& path);
    // One piece when the main font has every character (the usual case), else the text cut
    // where it moves between the main font and the fallback.
    std::vector<Piece> Pieces(const std::string& utf8, int pixelSize, bool bold, int outline);
    SDL_Surface* RenderPieces(const std::vector<Piece>& pieces, TTF_Font* main, int outline);

    SDL_Renderer* m_pRenderer;
    Finder m_finder;
    FallbackFinder m_fallbackFinder;
    std::array<Face, 3> m_faces; // regular, bold, fallback
    LruCache<FontKey, std::shared_ptr<TTF_Font>, FontKeyHash> m_fonts;
    LruCache<RunKey, SharedTexture, RunKeyHash> m_runs;
    bool m_bLoggedNoFont = false;
    bool m_bLoggedFallback = false;
    bool m_bLoggedRenderError = false;
};

} // namespace Quenbrook
