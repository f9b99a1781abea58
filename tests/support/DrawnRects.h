#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/TextLayout.h"

namespace Quenbrook {

class AssetStore;
class FontCache;
class Node;
class Text;

namespace Testing {

// An axis-aligned rectangle on the 720 x 1280 canvas, y up.
struct CanvasRect {
    float left = 0, bottom = 0, right = 0, top = 0;
    float Width() const { return right - left; }
    float Height() const { return top - bottom; }
    // Overlapping by more than a hairline in both directions.
    bool Overlaps(const CanvasRect& other, float hairline = 1.0f) const;
    bool Contains(const CanvasRect& inner) const;
};

// The bounds of a node's own rectangle on the canvas, as the driver's `get` reports it.
CanvasRect NodeRect(const Node& node);

// The game's fonts as the renderer measures them, without a window.
class ShippedFonts {
public:
    explicit ShippedFonts(AssetStore& assets);
    ~ShippedFonts();
    TextMeasurer& Measurer();

private:
    std::unique_ptr<FontCache> m_fonts;
};

// Where a text's glyphs land on the canvas, laid out as the renderer lays them out at the
// canvas's own size; nothing for a text with nothing to show.
struct TextInk {
    CanvasRect rect;
    // The size best fit settled on.
    int fittedSize = 0;
};
std::optional<TextInk> InkOf(const Text& text, TextMeasurer& fonts);

// What a player sees drawn on a node: its image or its text, with the alpha it is drawn at.
float DrawnAlpha(const Node& node);

// One text (or element the player must see) with something drawn over it.
struct CoveredText {
    std::string text;
    std::string by;
};

struct CoverRules {
    // Below a full-screen layer (a dialog's backdrop, the tutorial's mask) the scene is put aside
    // on purpose, except the texts of these subtrees, which the player still reads through it.
    std::vector<std::string> seenThrough;
    // Elements without text that must not be covered either (the picture's magnifier).
    std::vector<std::string> mustSee;
    // Subtrees that float over the scene for a moment on purpose (the tip that says why a tap did
    // nothing): they may lie over other texts, but their own texts are checked as any other.
    std::vector<std::string> overlays;
};

// Walks the drawn nodes of the roots in draw order, as the driver sees them, and names every
// readable text (and must-see element) that a later drawn element overlaps, other than its own
// ancestors; transparent elements and full-screen layers do not count. A text also may not sit
// on another text below it unless an opaque surface lies between them.
std::vector<CoveredText> FindCoveredTexts(const std::vector<Node*>& roots, TextMeasurer& fonts,
                                          const CoverRules& rules = {});

} // namespace Testing
} // namespace Quenbrook
