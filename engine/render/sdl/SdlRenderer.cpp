#include "engine/render/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Quenbrook {

namespace {

// Text runs that set no colour of their own carry this, so the Text's live colour (which tweens
// change every frame) can tint them without laying the text out again.
constexpr Color kOwnColor{-1, -1, -1, -1};
// Beyond this many pixels per glyph the text is magnified rather than rasterised larger.
constexpr float kMaxTextPixels = 320.0f;
constexpr uint64_t kTextIdleFrames = 120;
// The smallest size best fit shrinks a text to, in canvas units.
constexpr int kMinBestFitSize = 10;
// Flat shapes sample the middle of the white texture, away from its filtered edges.
constexpr SDL_FPoint kFlatUv{0.5f, 0.5f};
// Two triangles over four corners given clockwise.
constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

Uint8 ToByte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

SDL_Color ToSdl(Color c, float alpha) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a * alpha)};
}

bool AxisAligned(const Affine& m) {
    return std::fabs(m.b) < 1e-4f && std::fabs(m.c) < 1e-4f;
}

SDL_FPoint ToPoint(Vec2 p) {
    return {p.x, p.y};
}

bool Intersect(const SDL_Rect& a, const SDL_Rect& b, SDL_Rect& out) {
    int x0 = std::max(a.x, b.x);
    int y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.w, b.x + b.w);
    int y1 = std::min(a.y + a.h, b.y + b.h);
    out = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    return out.w > 0 && out.h > 0;
}

SDL_Rect PixelBounds(const Affine& toPixel, Vec2 half) {
    const Vec2 corners[4] = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (Vec2 c : corners) {
        Vec2 p = toPixel.Apply(c);
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    int ix0 = static_cast<int>(std::lround(x0));
    int iy0 = static_cast<int>(std::lround(y0));
    return {ix0, iy0, static_cast<int>(std::lround(x1)) - ix0, static_cast<int>(std::lround(y1)) - iy0};
}

} // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, RenderAssets assets)
    : m_pRenderer(renderer),
      m_pictures(renderer, std::move(assets.findPicture), std::move(assets.rasterCacheDir)),
      m_fonts(renderer, std::move(assets.findFont), std::move(assets.findFallbackFont)) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_ACCELERATED) == 0) {
        return; // a software renderer fills flat shapes faster than it samples textures
    }
    constexpr int kSide = 4;
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> white(
        SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
    if (white && SDL_FillRect(white.get(), nullptr, 0xFFFFFFFFu) == 0) {
        m_flatWhite = SdlTexture::FromSurface(renderer, white.get());
    }
}

SdlRenderer::~SdlRenderer() = default;

void SdlRenderer::Draw(const std::vector<Node*>& roots) {
    ++m_frame;
    m_pictures.BeginFrame();
    int outW = 0, outH = 0;
    if (SDL_GetRendererOutputSize(m_pRenderer, &outW, &outH) != 0) {
        return;
    }
    m_box = Letterbox::Fit(outW, outH);
    m_canvasToPixel = m_box.CanvasToPixelTransform();

    SDL_RenderSetClipRect(m_pRenderer, nullptr);
    SDL_SetRenderDrawBlendMode(m_pRenderer, SDL_BLENDMODE_BLEND);
    SDL_Color bar = ToSdl(Color::Rgb(kBarRgb), 1);
    SDL_SetRenderDrawColor(m_pRenderer, bar.r, bar.g, bar.b, 255);
    SDL_RenderClear(m_pRenderer);

    int x0 = static_cast<int>(std::lround(m_box.CanvasPixelLeft()));
    int y0 = static_cast<int>(std::lround(m_box.CanvasPixelTop()));
    int x1 = static_cast<int>(std::lround(m_box.CanvasPixelLeft() + m_box.CanvasPixelWidth()));
    int y1 = static_cast<int>(std::lround(m_box.CanvasPixelTop() + m_box.CanvasPixelHeight()));
    SDL_Rect canvas{x0, y0, x1 - x0, y1 - y0};
    if (canvas.w <= 0 || canvas.h <= 0) {
        return;
    }
    SDL_Color back = ToSdl(Color::Rgb(kCanvasRgb), 1);
    back.a = 255;
    FillPixelRect(canvas, back);

    // Whatever slides past the canvas edge stays out of the bars.
    m_clip = canvas;
    SDL_RenderSetClipRect(m_pRenderer, &m_clip);
    for (Node* root : roots) {
        if (!root) {
            continue;
        }
        Node* parent = root->Parent();
        DrawNode(*root, parent ? parent->WorldTransform() : Affine{}, parent ? parent->WorldAlpha() : 1.0f);
    }
    SDL_RenderSetClipRect(m_pRenderer, nullptr);
    if (m_frame % kTextIdleFrames == 0) {
        EvictStaleTexts();
    }
}

void SdlRenderer::DrawNode(Node& node, const Affine& parentWorld, float parentAlpha) {
    if (!node.ActiveSelf() || node.IsDestroyed()) {
        return;
    }
    float alpha = parentAlpha * node.Alpha();
    if (alpha <= 0.0f) {
        return; // group alpha multiplies down, so nothing below can show either
    }
    Affine world = parentWorld * Affine::Make(node.LocalPosition(), node.LocalRotation(), node.LocalScale());
    Affine toPixel = m_canvasToPixel * world;
    Vec2 size = node.Size();

    bool pressed = false;
    bool clips = false;
    for (auto& component : node.Components()) {
        if (!component->IsEnabled()) {
            continue;
        }
        clips = clips || component->ClipsChildren();
        if (auto* button = dynamic_cast<const Button*>(component.get())) {
            pressed = pressed || button->IsPressed();
        }
    }
    for (auto& component : node.Components()) {
        if (!component->IsEnabled()) {
            continue;
        }
        if (auto* image = dynamic_cast<const Image*>(component.get())) {
            DrawImage(*image, toPixel, size, alpha, pressed);
        } else if (auto* text = dynamic_cast<const Text*>(component.get())) {
            DrawText(*text, toPixel, size, alpha);
        }
    }

    auto& children = node.Children();
    if (children.empty()) {
        return;
    }
    SDL_Rect outerClip = m_clip;
    if (clips) {
        SDL_Rect inner;
        if (!Intersect(m_clip, PixelBounds(toPixel, size * 0.5f), inner)) {
            return;
        }
        m_clip = inner;
        SDL_RenderSetClipRect(m_pRenderer, &m_clip);
    }
    // Draw order without a fresh vector per node: this node's children sit at the end of a
    // shared stack, in sort order (stable, so siblings keep their index order on ties).
    size_t begin = m_order.size();
    for (auto& child : children) {
        Node* c = child.get();
        size_t at = m_order.size();
        m_order.push_back(c);
        while (at > begin && m_order[at - 1]->SortOrder() > c->SortOrder()) {
            m_order[at] = m_order[at - 1];
            --at;
        }
        m_order[at] = c;
    }
    size_t end = m_order.size();
    for (size_t i = begin; i < end; ++i) {
        DrawNode(*m_order[i], world, alpha);
    }
    m_order.resize(begin);
    if (clips) {
        m_clip = outerClip;
        SDL_RenderSetClipRect(m_pRenderer, &m_clip);
    }
}

void SdlRenderer::DrawImage(const Image& image, const Affine& toPixel, Vec2 size, float alpha, bool pressed) {
    Color color = image.GetColor();
    if (alpha * color.a <= 0.0f || size.x <= 0.0f || size.y <= 0.0f) {
        return;
    }
    if (pressed) {
        color.r *= kPressedShade;
        color.g *= kPressedShade;
        color.b *= kPressedShade;
    }
    Vec2 half = size * 0.5f;
    FillSpec fill{image.GetFillMethod(), image.FillAmount(), image.FillReversed()};
    float scaleX = toPixel.ScaleX();
    float scaleY = toPixel.ScaleY();
    if (scaleX <= 0.0f || scaleY <= 0.0f) {
        return;
    }

    if (!image.Picture().empty()) {
        const PictureCache::Source* source = m_pictures.Resolve(image.Picture());
        if (!source) {
            RoundedRectOutline(half, 0, 1, m_outline);
            FillShape(m_outline, half, fill, m_polygon);
            DrawPolygon(m_polygon, toPixel, ToSdl(Color::Rgb(kPlaceholderRgb), alpha * color.a), nullptr,
                        half);
            return;
        }
        const UvRect& part = image.SourceRect();
        const float aspect = source->aspect * part.w / part.h;
        if (image.PreserveAspect() && aspect > 0.0f) {
            if (half.x / half.y > aspect) {
                half.x = half.y * aspect;
            } else {
                half.y = half.x / aspect;
            }
        }
        // The whole picture is rasterised at the scale its part is drawn, so the part stays sharp.
        SDL_Texture* texture =
            m_pictures.Texture(*source, 2 * half.x * scaleX / part.w, 2 * half.y * scaleY / part.h);
        if (!texture) {
            return;
        }
        RoundedRectOutline(half, 0, 1, m_outline);
        FillShape(m_outline, half, fill, m_polygon);
        DrawPolygon(m_polygon, toPixel, ToSdl(color, alpha), texture, half, part);
        return;
    }

    float radius = std::min(image.CornerRadius(), std::min(half.x, half.y));
    float radiusPixels = radius * std::min(scaleX, scaleY);
    RoundedRectOutline(half, radius, CornerSegments(radiusPixels), m_outline);
    FillShape(m_outline, half, fill, m_polygon);
    // Straight edges on the pixel grid are crisp already; curves and slants get a soft edge.
    bool radial = fill.method == FillMethod::Radial360 && fill.amount < 1.0f;
    bool smallOnScreen = std::min(half.x * scaleX, half.y * scaleY) < 2.0f;
    if (!smallOnScreen && (radiusPixels > 0.5f || radial || !AxisAligned(toPixel))) {
        DrawSoftPolygon(m_polygon, toPixel, ToSdl(color, alpha));
    } else {
        DrawPolygon(m_polygon, toPixel, ToSdl(color, alpha), nullptr, half);
    }
}

void SdlRenderer::DrawPolygon(const std::vector<Vec2>& polygon, const Affine& toPixel, SDL_Color color,
                              SDL_Texture* texture, Vec2 uvHalf, const UvRect& part) {
    m_mesh.Clear();
    m_mesh.AddFan(polygon);
    if (m_mesh.indices.empty()) {
        return;
    }
    m_vertices.clear();
    const bool flat = !texture;
    for (Vec2 p : m_mesh.points) {
        SDL_FPoint uv{part.x + part.w * (p.x + uvHalf.x) / (2 * uvHalf.x),
                      part.y + part.h * (uvHalf.y - p.y) / (2 * uvHalf.y)};
        m_vertices.push_back({ToPoint(toPixel.Apply(p)), color, flat ? kFlatUv : uv});
    }
    SDL_RenderGeometry(m_pRenderer, flat ? FlatTexture() : texture, m_vertices.data(),
                       static_cast<int>(m_vertices.size()), m_mesh.indices.data(),
                       static_cast<int>(m_mesh.indices.size()));
}

void SdlRenderer::DrawSoftPolygon(const std::vector<Vec2>& polygon, const Affine& toPixel, SDL_Color color) {
    m_pixels.clear();
    for (Vec2 p : polygon) {
        Vec2 q = toPixel.Apply(p);
        if (m_pixels.empty() || (q - m_pixels.back()).Length() > 0.01f) {
            m_pixels.push_back(q);
        }
    }
    while (m_pixels.size() > 1 && (m_pixels.front() - m_pixels.back()).Length() <= 0.01f) {
        m_pixels.pop_back();
    }
    size_t n = m_pixels.size();
    if (n < 3) {
        return;
    }
    float area = 0;
    for (size_t i = 0; i < n; ++i) {
        Vec2 a = m_pixels[i], b = m_pixels[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    float side = area > 0 ? 1.0f : -1.0f;
    auto outward = [&](Vec2 from, Vec2 to) {
        Vec2 e = to - from;
        float len = e.Length();
        return Vec2{e.y * side / len, -e.x * side / len};
    };
    SDL_Color clear = color;
    clear.a = 0;
    m_vertices.clear();
    m_indices.clear();
    // An inner ring at full colour half a pixel inside the edge, an outer one, transparent, half
    // a pixel outside; the blend between them stands in for coverage.
    for (size_t i = 0; i < n; ++i) {
        Vec2 prev = m_pixels[(i + n - 1) % n], p = m_pixels[i], next = m_pixels[(i + 1) % n];
        Vec2 n1 = outward(prev, p), n2 = outward(p, next);
        Vec2 m = n1 + n2;
        float len = m.Length();
        m = len > 1e-6f ? m * (1.0f / len) : n1;
        float reach = 1.0f / std::max(m.x * n1.x + m.y * n1.y, 0.5f);
        Vec2 offset = m * (0.5f * reach);
        m_vertices.push_back({ToPoint(p - offset), color, kFlatUv});
        m_vertices.push_back({ToPoint(p + offset), clear, kFlatUv});
    }
    int count = static_cast<int>(n);
    for (int i = 1; i + 1 < count; ++i) {
        m_indices.insert(m_indices.end(), {0, 2 * i, 2 * (i + 1)});
    }
    for (int i = 0; i < count; ++i) {
        int j = (i + 1) % count;
        m_indices.insert(m_indices.end(), {2 * i, 2 * i + 1, 2 * j + 1, 2 * i, 2 * j + 1, 2 * j});
    }
    SDL_RenderGeometry(m_pRenderer, FlatTexture(), m_vertices.data(), static_cast<int>(m_vertices.size()),
                       m_indices.data(), static_cast<int>(m_indices.size()));
}

void SdlRenderer::FillPixelRect(const SDL_Rect& rect, SDL_Color color) {
    if (!FlatTexture()) {
        SDL_SetRenderDrawColor(m_pRenderer, color.r, color.g, color.b, color.a);
        SDL_RenderFillRect(m_pRenderer, &rect);
        return;
    }
    const auto x0 = static_cast<float>(rect.x), y0 = static_cast<float>(rect.y);
    const auto x1 = static_cast<float>(rect.x + rect.w), y1 = static_cast<float>(rect.y + rect.h);
    const SDL_Vertex corners[4] = {{{x0, y0}, color, kFlatUv},
                                   {{x1, y0}, color, kFlatUv},
                                   {{x1, y1}, color, kFlatUv},
                                   {{x0, y1}, color, kFlatUv}};
    SDL_RenderGeometry(m_pRenderer, FlatTexture(), corners, 4, kQuadIndices, 6);
}

SdlRenderer::TextEntry& SdlRenderer::LayoutFor(const Text& text, Vec2 size, float pixelsPerUnit,
                                               int outline) {
    TextEntry& e = m_texts[&text];
    e.lastFrame = m_frame;
    Vec2 box = size * pixelsPerUnit;
    bool same = e.text == text.GetText() && e.size == text.FontSize() && e.bold == text.Bold() &&
                e.rich == text.RichText() && e.align == text.Align() &&
                e.verticalAlign == text.VerticalAlign() && e.wrap == text.Wrap() &&
                e.bestFit == text.BestFit() && e.lineSpacing == text.LineSpacing() && e.box == box &&
                e.pixelsPerUnit == pixelsPerUnit && e.outline == outline;
    if (same) {
        return e;
    }
    e.text = text.GetText();
    e.size = text.FontSize();
    e.bold = text.Bold();
    e.rich = text.RichText();
    e.align = text.Align();
    e.verticalAlign = text.VerticalAlign();
    e.wrap = text.Wrap();
    e.bestFit = text.BestFit();
    e.lineSpacing = text.LineSpacing();
    e.box = box;
    e.pixelsPerUnit = pixelsPerUnit;
    e.outline = outline;

    TextLayoutParams params;
    params.box = box;
    params.pixelsPerUnit = pixelsPerUnit;
    params.baseSize = text.FontSize();
    params.wrap = text.Wrap();
    params.bestFit = text.BestFit();
    params.minBestFitSize = kMinBestFitSize;
    params.lineSpacing = text.LineSpacing();
    params.align = text.Align();
    params.verticalAlign = text.VerticalAlign();
    const TextStyle style{kOwnColor, text.FontSize(), text.Bold()};
    auto runs = text.RichText() ? ParseRichText(text.GetText(), style)
                                : std::vector<TextRun>{TextRun{text.GetText(), style}};
    e.layout = LayoutText(runs, params, m_fonts);
    e.fills.clear();
    e.outlines.clear();
    for (const LaidOutRun& run : e.layout.runs) {
        e.fills.push_back(m_fonts.Render(run.text, run.pixelSize, run.bold, 0));
        e.outlines.push_back(outline > 0 ? m_fonts.Render(run.text, run.pixelSize, run.bold, outline)
                                         : nullptr);
    }
    return e;
}

void SdlRenderer::DrawText(const Text& text, const Affine& toPixel, Vec2 size, float alpha) {
    Color base = text.GetColor();
    if (text.GetText().empty() || alpha * base.a <= 0.0f || !m_fonts.Available()) {
        return;
    }
    // Glyphs are rasterised at the size they cover on screen, so text stays crisp at any
    // window size and under scale tweens.
    float screenScale = toPixel.ScaleY();
    float pixelsPerUnit =
        std::min(screenScale, kMaxTextPixels / static_cast<float>(std::max(text.FontSize(), 1)));
    if (pixelsPerUnit * text.FontSize() < 1.0f || toPixel.ScaleX() <= 0.0f) {
        return;
    }
    int outline = text.HasOutline()
                      ? std::max(1, static_cast<int>(std::lround(text.OutlineWidth() * pixelsPerUnit)))
                      : 0;
    TextEntry& entry = LayoutFor(text, size, pixelsPerUnit, outline);

    // Straight and unmagnified text lands on whole pixels, one texel to one pixel.
    bool snap = AxisAligned(toPixel) && toPixel.a > 0 && toPixel.d < 0 &&
                std::fabs(toPixel.a - pixelsPerUnit) < 1e-3f && std::fabs(-toPixel.d - pixelsPerUnit) < 1e-3f;
    float left = -size.x * 0.5f;
    float top = size.y * 0.5f;
    float unit = 1.0f / pixelsPerUnit;
    auto draw = [&](const SharedTexture& texture, const LaidOutRun& run, int inset, SDL_Color color) {
        if (!texture) {
            return;
        }
        float x = left + (run.x - inset) * unit;
        float y = top - (run.baseline - run.ascent - inset) * unit;
        DrawQuad(texture->Get(), toPixel, x, y, x + texture->Width() * unit, y - texture->Height() * unit,
                 color, snap, texture->Width(), texture->Height());
    };
    if (outline > 0) {
        SDL_Color outlineColor = ToSdl(text.OutlineColor(), alpha * base.a);
        for (size_t i = 0; i < entry.layout.runs.size(); ++i) {
            draw(entry.outlines[i], entry.layout.runs[i], outline, outlineColor);
        }
    }
    for (size_t i = 0; i < entry.layout.runs.size(); ++i) {
        const LaidOutRun& run = entry.layout.runs[i];
        Color c = run.color == kOwnColor ? base
                                         : Color{run.color.r, run.color.g, run.color.b, run.color.a * base.a};
        draw(entry.fills[i], run, 0, ToSdl(c, alpha));
    }
}

void SdlRenderer::DrawQuad(SDL_Texture* texture, const Affine& toPixel, float left, float top, float right,
                           float bottom, SDL_Color color, bool snap, int pixelW, int pixelH) {
    SDL_FPoint corners[4];
    if (snap) {
        Vec2 origin = toPixel.Apply({left, top});
        float x = std::round(origin.x), y = std::round(origin.y);
        corners[0] = {x, y};
        corners[1] = {x + pixelW, y};
        corners[2] = {x + pixelW, y + pixelH};
        corners[3] = {x, y + pixelH};
    } else {
        corners[0] = ToPoint(toPixel.Apply({left, top}));
        corners[1] = ToPoint(toPixel.Apply({right, top}));
        corners[2] = ToPoint(toPixel.Apply({right, bottom}));
        corners[3] = ToPoint(toPixel.Apply({left, bottom}));
    }
    const SDL_Vertex vertices[4] = {{corners[0], color, {0, 0}},
                                    {corners[1], color, {1, 0}},
                                    {corners[2], color, {1, 1}},
                                    {corners[3], color, {0, 1}}};
    SDL_RenderGeometry(m_pRenderer, texture, vertices, 4, kQuadIndices, 6);
}

void SdlRenderer::EvictStaleTexts() {
    std::erase_if(m_texts,
                  [&](const auto& item) { return m_frame - item.second.lastFrame > kTextIdleFrames; });
}

} // namespace Quenbrook
