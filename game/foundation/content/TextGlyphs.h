#pragma once

#include "engine/assets/FontCharacters.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Quenbrook {

// The fonts one style of text is drawn with, in the order the renderer tries them for each
// character (the style's own font, then the fallback).
struct FontChain {
    std::string style; // "regular", "bold"
    std::vector<std::filesystem::path> fonts;
};

// Tells which characters of a text no font of a chain can draw; a text is drawn in either style,
// so each character must be in every chain.
class TextGlyphs {
public:
    // The game's fonts for a shipped folder, found as the game finds them.
    static std::vector<FontChain> GameFonts(const std::filesystem::path& contentDir);

    // Reads every font; one fault line for each that cannot be read or a chain left empty.
    TextGlyphs(std::vector<FontChain> chains, std::vector<std::string>& faults);

    // "LABEL: character U+FF01 '！' has no glyph in the bold fonts (A.ttf, B.ttf)", once per
    // character and chain; "LABEL: not valid UTF-8" for a text that cannot be decoded.
    void Check(const std::string& label, const std::string& utf8, std::vector<std::string>& faults) const;

private:
    struct Chain {
        std::string style;
        std::string names;
        std::vector<FontCharacters> fonts;
    };
    std::vector<Chain> m_chains;
};

} // namespace Quenbrook
