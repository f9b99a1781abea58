#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace Quenbrook {

// Font facts in output pixels; descent counts downwards from the baseline.
struct FontMetrics {
    int ascent = 0;
    int descent = 0;
    int lineSkip = 0;
};

// Where the layout asks about fonts; the renderer answers with SDL_ttf, tests with a fixed pitch.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    virtual int Width(const std::string& utf8, int pixelSize, bool bold) = 0;
    virtual FontMetrics Metrics(int pixelSize, bool bold) = 0;
};

struct TextLayoutParams {
    // The node's rectangle in output pixels and how many pixels one canvas unit of text takes.
    Vec2 box;
    float pixelsPerUnit = 1.0f;
    int baseSize = 36;
    bool wrap = true;
    bool bestFit = false;
    int minBestFitSize = 10;
    float lineSpacing = 1.0f;
    TextAlign align = TextAlign::Center;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Middle;
};

// One stretch of one style on one line, in pixels from the top left of the box.
struct LaidOutRun {
    std::string text;
    Color color;
    int pixelSize = 0;
    bool bold = false;
    int x = 0;
    int baseline = 0;
    int ascent = 0;
    int width = 0;
};

struct TextLayoutResult {
    std::vector<LaidOutRun> runs;
    int lineCount = 0;
    int width = 0;
    int height = 0;
    // The canvas size best fit settled on (the base size when it was not needed).
    int fittedSize = 0;
    // Inside the box, with no word cut in two.
    bool fits = true;
};

// Lays rich-text runs out in the box: breaks at spaces (and inside a word too long for a line of
// its own) when wrapping, always at hard breaks, and aligns each line and the whole block. With
// best fit the base size shrinks, down to the minimum, until the text fits; sizes set by tags
// shrink in proportion.
TextLayoutResult LayoutText(const std::vector<TextRun>& runs, const TextLayoutParams& params,
                            TextMeasurer& measurer);

// Byte length of the UTF-8 sequence that starts with this byte (1 for a stray continuation byte).
size_t Utf8SequenceLength(unsigned char lead);

} // namespace Quenbrook
