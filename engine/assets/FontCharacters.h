#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Quenbrook {

// The characters a TrueType or OpenType font has a glyph for, read from its Unicode character
// maps (cmap subtables of format 4 and 12), without a font library: tools that check content
// know what the renderer will be able to draw.
class FontCharacters {
public:
    // nullopt, with the reason in `error`, when the file cannot be read or is not a font with a
    // Unicode character map. A collection (.ttc) is read for its first font.
    static std::optional<FontCharacters> Read(const std::filesystem::path& file, std::string& error);
    static std::optional<FontCharacters> Parse(std::string_view bytes, std::string& error);

    bool Has(char32_t character) const;
    size_t Count() const;

private:
    void Add(char32_t first, char32_t last);
    void Normalise();

    // Sorted, disjoint, inclusive.
    std::vector<std::pair<char32_t, char32_t>> m_ranges;
};

// The code points of a UTF-8 text; nullopt when it is not valid UTF-8.
std::optional<std::u32string> DecodeUtf8(std::string_view text);

// One code point as UTF-8 (a valid one: see DecodeUtf8).
std::string EncodeUtf8(char32_t character);

// "U+FF01".
std::string CodePointName(char32_t character);

} // namespace Quenbrook
