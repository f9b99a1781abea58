#include "engine/assets/FontCharacters.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include <fmt/format.h>

#include "engine/core/FileBytes.h"

namespace Quenbrook {

namespace {

constexpr char32_t kLastCodePoint = 0x10FFFF;

// Big-endian reads that turn every read past the end into a failure instead of a crash.
class Bytes {
public:
    explicit Bytes(std::string_view data) : m_data(data) {}

    bool Has(size_t offset, size_t length) const {
        return offset <= m_data.size() && length <= m_data.size() - offset;
    }
    uint16_t U16(size_t offset) {
        if (!Has(offset, 2)) {
            m_ok = false;
            return 0;
        }
        return static_cast<uint16_t>(Byte(offset) << 8 | Byte(offset + 1));
    }
    uint32_t U32(size_t offset) { return static_cast<uint32_t>(U16(offset)) << 16 | U16(offset + 2); }
    bool Ok() const { return m_ok; }

private:
    unsigned Byte(size_t offset) const { return static_cast<unsigned char>(m_data[offset]); }

    std::string_view m_data;
    bool m_ok = true;
};

bool IsUnicodeMap(uint16_t platform, uint16_t encoding) {
    // Unicode platform, any encoding; Windows platform, BMP (1) or full repertoire (10).
    return platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10));
}

} // namespace

std::optional<FontCharacters> FontCharacters::Read(const std::filesystem::path& file, std::string& error) {
    std::string bytes;
    if (!ReadFileBytes(file, bytes)) {
        error = "cannot be read";
        return std::nullopt;
    }
    return Parse(bytes, error);
}

std::optional<FontCharacters> FontCharacters::Parse(std::string_view data, std::string& error) {
    Bytes bytes(data);
    size_t font = 0;
    if (data.starts_with("ttcf")) {
        font = bytes.U32(12); // the first font of the collection
    }
    const uint16_t tables = bytes.U16(font + 4);
    size_t cmap = 0;
    for (uint16_t i = 0; i < tables && bytes.Ok(); ++i) {
        const size_t record = font + 12 + size_t{i} * 16;
        if (bytes.Has(record, 4) && data.substr(record, 4) == "cmap") {
            cmap = bytes.U32(record + 8);
        }
    }
    if (!bytes.Ok() || cmap == 0) {
        error = "is not a TrueType or OpenType font with a character map";
        return std::nullopt;
    }

    FontCharacters characters;
    bool anyMap = false;
    const uint16_t subtables = bytes.U16(cmap + 2);
    for (uint16_t i = 0; i < subtables && bytes.Ok(); ++i) {
        const size_t record = cmap + 4 + size_t{i} * 8;
        if (!IsUnicodeMap(bytes.U16(record), bytes.U16(record + 2))) {
            continue;
        }
        const size_t table = cmap + bytes.U32(record + 4);
        const uint16_t format = bytes.U16(table);
        if (format == 4) {
            // Segments of code points; each maps through a delta or through the glyph array,
            // and glyph 0 means "no glyph".
            const size_t segments = bytes.U16(table + 6) / 2;
            const size_t ends = table + 14;
            const size_t starts = ends + segments * 2 + 2;
            const size_t deltas = starts + segments * 2;
            const size_t rangeOffsets = deltas + segments * 2;
            for (size_t s = 0; s < segments && bytes.Ok(); ++s) {
                const uint16_t first = bytes.U16(starts + s * 2);
                const uint16_t last = bytes.U16(ends + s * 2);
                const uint16_t delta = bytes.U16(deltas + s * 2);
                const size_t rangeOffsetAt = rangeOffsets + s * 2;
                const uint16_t rangeOffset = bytes.U16(rangeOffsetAt);
                for (uint32_t c = first; c <= last && bytes.Ok(); ++c) {
                    uint32_t glyph = 0;
                    if (rangeOffset == 0) {
                        glyph = (c + delta) & 0xFFFFu;
                    } else {
                        glyph = bytes.U16(rangeOffsetAt + rangeOffset + size_t{c - first} * 2);
                        glyph = glyph == 0 ? 0 : (glyph + delta) & 0xFFFFu;
                    }
                    if (glyph != 0 && c != 0xFFFF) {
                        characters.Add(c, c);
                    }
                }
            }
            anyMap = anyMap || bytes.Ok();
        } else if (format == 12) {
            // Groups of consecutive code points on consecutive glyphs.
            const uint32_t groups = bytes.U32(table + 12);
            if (!bytes.Has(table + 16, size_t{groups} * 12)) {
                break; // a count that runs past the file: damaged
            }
            for (uint32_t g = 0; g < groups; ++g) {
                const size_t group = table + 16 + size_t{g} * 12;
                char32_t first = bytes.U32(group);
                const char32_t last = std::min<char32_t>(bytes.U32(group + 4), kLastCodePoint);
                if (bytes.U32(group + 8) == 0) {
                    ++first; // its first code point lands on the missing glyph
                }
                if (first <= last) {
                    characters.Add(first, last);
                }
            }
            anyMap = anyMap || bytes.Ok();
        }
    }
    if (!bytes.Ok() || !anyMap) {
        error = bytes.Ok() ? "has no Unicode character map of format 4 or 12" : "has a damaged character map";
        return std::nullopt;
    }
    characters.Normalise();
    return characters;
}

void FontCharacters::Add(char32_t first, char32_t last) {
    if (!m_ranges.empty() && m_ranges.back().second + 1 == first) {
        m_ranges.back().second = last;
        return;
    }
    m_ranges.emplace_back(first, last);
}

void FontCharacters::Normalise() {
    std::sort(m_ranges.begin(), m_ranges.end());
    std::vector<std::pair<char32_t, char32_t>> merged;
    for (const auto& range : m_ranges) {
        if (!merged.empty() && range.first <= merged.back().second + 1) {
            merged.back().second = std::max(merged.back().second, range.second);
        } else {
            merged.push_back(range);
        }
    }
    m_ranges = std::move(merged);
}

bool FontCharacters::Has(char32_t character) const {
    auto it = std::upper_bound(m_ranges.begin(), m_ranges.end(), character,
                               [](char32_t c, const auto& range) { return c < range.first; });
    return it != m_ranges.begin() && character <= std::prev(it)->second;
}

size_t FontCharacters::Count() const {
    size_t count = 0;
    for (const auto& [first, last] : m_ranges) {
        count += last - first + 1;
    }
    return count;
}

std::optional<std::u32string> DecodeUtf8(std::string_view text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        size_t length = lead < 0x80                   ? 1
                        : lead >= 0xC2 && lead < 0xE0 ? 2
                        : lead >= 0xE0 && lead < 0xF0 ? 3
                        : lead >= 0xF0 && lead < 0xF5 ? 4
                                                      : 0;
        if (length == 0 || i + length > text.size()) {
            return std::nullopt;
        }
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return std::nullopt;
            }
            c = c << 6 | (next & 0x3F);
        }
        // Overlong forms, surrogates and code points past the last one are not UTF-8.
        const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (c < smallest[length] || (c >= 0xD800 && c <= 0xDFFF) || c > kLastCodePoint) {
            return std::nullopt;
        }
        out.push_back(c);
        i += length;
    }
    return out;
}

std::string EncodeUtf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

std::string CodePointName(char32_t character) {
    return fmt::format("U+{:04X}", static_cast<uint32_t>(character));
}

} // namespace Quenbrook
