#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "engine/core/Math.h"
#include "engine/render/Letterbox.h"
#include "engine/render/ShapeGeometry.h"
#include "engine/render/TextLayout.h"
#include "engine/render/sdl/FontCache.h"
#include "engine/render/sdl/PictureCache.h"
#include "engine/ui/Image.h"

namespace Quenbrook {

class Node;
class Text;

// Where the renderer finds pictures by name and the regular and bold font files (every file that
// may serve, best first).
struct RenderAssets {
    std::function<std::optional<std::filesystem::path>(const std::string& picture)> findPicture;
    std::function<std::vector<std::filesystem::path>(bool bold)> findFont;
    // Read only when a text holds a character the regular or bold font lacks.
    std::function<std::optional<std::filesystem::path>()> findFallbackFont;
    // Where rasterised pictures are kept for the next run; none are kept when empty.
    std::filesystem::path rasterCacheDir;
};

// Draws node trees onto an SDL renderer: the canvas letterboxed into the output, images and
// texts of active nodes in draw order, with group alpha, rotation and scale applied to every
// vertex. It scales the canvas itself, so the SDL renderer must have no logical size set.
// Textures it makes belong to the SDL renderer: destroy this object before that renderer.
class SdlRenderer {
public:
    // Bars beside the canvas, and the canvas where no scene covers it.
    static constexpr uint32_t kBarRgb = 0x101216;
    static constexpr uint32_t kCanvasRgb = 0x262B35;
    // A picture that cannot be shown is drawn as a rectangle of this colour.
    static constexpr uint32_t kPlaceholderRgb = 0x8A8F99;
    // Pressed buttons show their image this much darker.
    static constexpr float kPressedShade = 0.85f;

    SdlRenderer(SDL_Renderer* renderer, RenderAssets assets);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Clears the output and draws the roots in order; presenting is the caller's business.
    void Draw(const std::vector<Node*>& roots);

    // The mapping of the last Draw, for turning pointer positions into canvas points.
    const Letterbox& CurrentLetterbox() const { return m_box; }
    // Forgets resolved and rasterised pictures, e.g. after new ones arrived on disk.
    void ForgetPictures() { m_pictures.Forget(); }

private:
    struct TextEntry {
        std::string text;
        int size = 0;
        bool bold = false;
        TextAlign align = TextAlign::Center;
        TextVerticalAlign verticalAlign = TextVerticalAlign::Middle;
        bool wrap = false;
        bool bestFit = false;
        bool rich = true;
        float lineSpacing = 0;
        Vec2 box;
        float pixelsPerUnit = 0;
        int outline = 0;

        TextLayoutResult layout;
        std::vector<SharedTexture> fills;
        std::vector<SharedTexture> outlines;
        uint64_t lastFrame = 0;
    };

    void DrawNode(Node& node, const Affine& parentWorld, float parentAlpha);
    void DrawImage(const Image& image, const Affine& toPixel, Vec2 size, float alpha, bool pressed);
    void DrawText(const Text& text, const Affine& toPixel, Vec2 size, float alpha);
    TextEntry& LayoutFor(const Text& text, Vec2 size, float pixelsPerUnit, int outline);

    // A fan polygon (see FillShape), textured across the rectangle of half extents uvHalf with
    // the part of the texture that `part` names.
    void DrawPolygon(const std::vector<Vec2>& polygon, const Affine& toPixel, SDL_Color color,
                     SDL_Texture* texture, Vec2 uvHalf, const UvRect& part = {});
    // A flat fan polygon with a one-pixel soft edge, so curves and slants do not look jagged.
    void DrawSoftPolygon(const std::vector<Vec2>& polygon, const Affine& toPixel, SDL_Color color);
    // A texture drawn into a local rectangle (left, top, right, bottom; y up).
    void DrawQuad(SDL_Texture* texture, const Affine& toPixel, float left, float top, float right,
                  float bottom, SDL_Color color, bool snap, int pixelW, int pixelH);
    void EvictStaleTexts();
    // What an untextured shape is drawn with: on a GPU renderer a white texture, so that every
    // draw of a frame uses the one textured pipeline (each further pipeline costs a shader
    // compile on the first frame, several milliseconds with a software GL); null elsewhere.
    SDL_Texture* FlatTexture() const { return m_flatWhite ? m_flatWhite->Get() : nullptr; }
    void FillPixelRect(const SDL_Rect& rect, SDL_Color color);

    SDL_Renderer* m_pRenderer;
    PictureCache m_pictures;
    FontCache m_fonts;
    Letterbox m_box;
    Affine m_canvasToPixel;
    SDL_Rect m_clip{0, 0, 0, 0};
    uint64_t m_frame = 0;
    std::unordered_map<const Text*, TextEntry> m_texts;
    SharedTexture m_flatWhite;

    // Reused from frame to frame.
    std::vector<Node*> m_order;
    std::vector<Vec2> m_outline;
    std::vector<Vec2> m_polygon;
    std::vector<Vec2> m_pixels;
    ShapeMesh m_mesh;
    std::vector<SDL_Vertex> m_vertices;
    std::vector<int> m_indices;
};

} // namespace Quenbrook
