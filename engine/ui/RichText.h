#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace Quenbrook {

struct TextStyle {
    Color color = Color::White();
    int size = 36;
    bool bold = false;
    bool operator==(const TextStyle&) const = default;
};

// A stretch of text drawn in one style. A run holding "\n" alone is a line break.
struct TextRun {
    std::string text;
    TextStyle style;
    bool operator==(const TextRun&) const = default;
};

// Understands <color=#RRGGBB> (or #RRGGBBAA), <size=N> and <b>, each closed by its own
// </color>, </size>, </b>, nested as deep as the text likes. Anything else that looks like a tag
// is kept as text, as is a closing tag with nothing open.
std::vector<TextRun> ParseRichText(const std::string& text, const TextStyle& base);

// The text a player reads: the same string without the tags that ParseRichText understands.
std::string StripRichText(const std::string& text);

} // namespace Quenbrook
