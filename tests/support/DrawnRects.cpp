#include "tests/support/DrawnRects.h"

#include <algorithm>
#include <array>

#include "engine/assets/AssetStore.h"
#include "engine/driver/NodeQuery.h"
#include "engine/render/sdl/FontCache.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace Quenbrook::Testing {

namespace {

// As the renderer lays text out.
constexpr int kMinBestFitSize = 10;
constexpr float kSeen = 0.02f;
constexpr float kReadable = 0.5f;
constexpr float kOpaque = 0.95f;
constexpr float kCanvasHalfWidth = 359.0f;
constexpr float kCanvasHalfHeight = 639.0f;

CanvasRect Bounds(const Node& node, float left, float bottom, float right, float top) {
    const Affine world = node.WorldTransform();
    const std::array<Vec2, 4> corners{world.Apply({left, bottom}), world.Apply({right, bottom}),
                                      world.Apply({left, top}), world.Apply({right, top})};
    CanvasRect r{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (Vec2 c : corners) {
        r.left = std::min(r.left, c.x);
        r.right = std::max(r.right, c.x);
        r.bottom = std::min(r.bottom, c.y);
        r.top = std::max(r.top, c.y);
    }
    return r;
}

bool IsFullScreenLayer(const Node& node) {
    const auto* image = node.GetComponent<Image>();
    if (!image || !image->IsEnabled() || DrawnAlpha(node) <= kSeen) {
        return false;
    }
    CanvasRect r = NodeRect(node);
    return r.left <= -kCanvasHalfWidth && r.right >= kCanvasHalfWidth && r.bottom <= -kCanvasHalfHeight &&
           r.top >= kCanvasHalfHeight;
}

bool InSubtreeNamed(const Node& node, const std::vector<std::string>& names) {
    for (const Node* n = &node; n; n = n->Parent()) {
        if (std::find(names.begin(), names.end(), n->Name()) != names.end()) {
            return true;
        }
    }
    return false;
}

CanvasRect Intersection(const CanvasRect& a, const CanvasRect& b) {
    return {std::max(a.left, b.left), std::max(a.bottom, b.bottom), std::min(a.right, b.right),
            std::min(a.top, b.top)};
}

bool Clips(const Node& node) {
    for (const auto& component : node.Components()) {
        if (component->IsEnabled() && component->ClipsChildren()) {
            return true;
        }
    }
    return false;
}

// What of RECT shows through the clipping ancestors of NODE (a scroll view's list): nothing when
// it lies wholly outside one.
std::optional<CanvasRect> Unclipped(const Node& node, CanvasRect rect) {
    for (const Node* n = node.Parent(); n; n = n->Parent()) {
        if (!Clips(*n)) {
            continue;
        }
        rect = Intersection(rect, NodeRect(*n));
        if (rect.Width() <= 0 || rect.Height() <= 0) {
            return std::nullopt;
        }
    }
    return rect;
}

struct Drawn {
    Node* node = nullptr;
    CanvasRect rect;
    float alpha = 0;
    bool isText = false;
    bool layer = false;
};

} // namespace

bool CanvasRect::Overlaps(const CanvasRect& other, float hairline) const {
    return std::min(right, other.right) - std::max(left, other.left) > hairline &&
           std::min(top, other.top) - std::max(bottom, other.bottom) > hairline;
}

bool CanvasRect::Contains(const CanvasRect& inner) const {
    return left <= inner.left && right >= inner.right && bottom <= inner.bottom && top >= inner.top;
}

CanvasRect NodeRect(const Node& node) {
    Vec2 half = node.Size() * 0.5f;
    return Bounds(node, -half.x, -half.y, half.x, half.y);
}

ShippedFonts::ShippedFonts(AssetStore& assets)
    : m_fonts(std::make_unique<FontCache>(nullptr, [&assets](bool bold) {
          return assets.FontCandidates(bold ? FontStyle::Bold : FontStyle::Regular);
      })) {}

ShippedFonts::~ShippedFonts() = default;

TextMeasurer& ShippedFonts::Measurer() {
    return *m_fonts;
}

std::optional<TextInk> InkOf(const Text& text, TextMeasurer& fonts) {
    if (text.VisibleText().find_first_not_of(" \n") == std::string::npos) {
        return std::nullopt;
    }
    const Node& node = text.GetNode();
    const Vec2 size = node.Size();
    TextLayoutParams params;
    params.box = size;
    params.baseSize = text.FontSize();
    params.wrap = text.Wrap();
    params.bestFit = text.BestFit();
    params.minBestFitSize = kMinBestFitSize;
    params.lineSpacing = text.LineSpacing();
    params.align = text.Align();
    params.verticalAlign = text.VerticalAlign();
    TextLayoutResult layout = LayoutText(ParseRichText(text.GetText(), text.BaseStyle()), params, fonts);
    if (layout.runs.empty()) {
        return std::nullopt;
    }
    // The layout counts pixels from the box's top left, y down; the node's centre is its origin.
    float left = 1e9f, right = -1e9f, top = -1e9f, bottom = 1e9f;
    for (const LaidOutRun& run : layout.runs) {
        FontMetrics metrics = fonts.Metrics(run.pixelSize, run.bold);
        left = std::min(left, static_cast<float>(run.x));
        right = std::max(right, static_cast<float>(run.x + run.width));
        top = std::max(top, size.y * 0.5f - static_cast<float>(run.baseline - run.ascent));
        bottom = std::min(bottom, size.y * 0.5f - static_cast<float>(run.baseline + metrics.descent));
    }
    const float outline = text.HasOutline() ? text.OutlineWidth() : 0.0f;
    return TextInk{Bounds(node, left - size.x * 0.5f - outline, bottom - outline,
                          right - size.x * 0.5f + outline, top + outline),
                   layout.fittedSize};
}

float DrawnAlpha(const Node& node) {
    float colour = 0.0f;
    if (const auto* image = node.GetComponent<Image>(); image && image->IsEnabled()) {
        colour = image->GetColor().a;
    } else if (const auto* text = node.GetComponent<Text>(); text && text->IsEnabled()) {
        colour = text->GetColor().a;
    }
    return colour * node.WorldAlpha();
}

std::vector<CoveredText> FindCoveredTexts(const std::vector<Node*>& roots, TextMeasurer& fonts,
                                          const CoverRules& rules) {
    std::vector<Drawn> drawn;
    for (Node* node : ActiveNodesInDrawOrder(roots)) {
        const float alpha = DrawnAlpha(*node);
        if (alpha <= kSeen) {
            continue; // transparent: taps, shields, hidden groups
        }
        if (const auto* text = node->GetComponent<Text>(); text && !node->GetComponent<Image>()) {
            if (auto ink = InkOf(*text, fonts)) {
                if (auto shown = Unclipped(*node, ink->rect)) {
                    drawn.push_back({node, *shown, alpha, true, false});
                }
            }
            continue;
        }
        if (auto shown = Unclipped(*node, NodeRect(*node))) {
            drawn.push_back({node, *shown, alpha, false, IsFullScreenLayer(*node)});
        }
    }
    size_t lastLayer = 0;
    for (size_t i = 0; i < drawn.size(); ++i) {
        if (drawn[i].layer) {
            lastLayer = i;
        }
    }

    std::vector<CoveredText> found;
    for (size_t s = 0; s < drawn.size(); ++s) {
        const Drawn& subject = drawn[s];
        const bool wanted = subject.isText || std::find(rules.mustSee.begin(), rules.mustSee.end(),
                                                        subject.node->Name()) != rules.mustSee.end();
        if (!wanted || subject.alpha < kReadable ||
            (s < lastLayer && !InSubtreeNamed(*subject.node, rules.seenThrough))) {
            continue;
        }
        for (size_t c = s + 1; c < drawn.size(); ++c) {
            const Drawn& cover = drawn[c];
            if (cover.layer || subject.node->IsDescendantOf(*cover.node) ||
                InSubtreeNamed(*cover.node, rules.overlays) || !cover.rect.Overlaps(subject.rect)) {
                continue;
            }
            found.push_back({subject.node->Path(), cover.node->Path()});
        }
        if (!subject.isText) {
            continue;
        }
        // A text over another text reads as neither, unless a solid surface parts them.
        for (size_t u = 0; u < s; ++u) {
            const Drawn& under = drawn[u];
            if (!under.isText || !under.rect.Overlaps(subject.rect)) {
                continue;
            }
            const CanvasRect clash = Intersection(under.rect, subject.rect);
            bool parted = false;
            for (size_t m = u + 1; m < s && !parted; ++m) {
                parted = !drawn[m].isText && drawn[m].alpha >= kOpaque && drawn[m].rect.Contains(clash);
            }
            if (!parted) {
                found.push_back({subject.node->Path(), under.node->Path()});
            }
        }
    }
    return found;
}

} // namespace Quenbrook::Testing
