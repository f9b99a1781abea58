/*
 * Checks which characters a font file declares, using tiny fonts assembled byte by byte in memory.
 * Format4 and Format12 build character map subtables, and Font wraps them in a cmap table and a
 * minimal file header for FontCharacters::Parse to read. All offsets and lengths are computed
 * here, so a change to one layout must be carried into its size formula. Further tests read two
 * installed fonts and check the UTF-8 helpers.
 */
#include "engine/assets/FontCharacters.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>

namespace Quenbrook {
namespace {

// Font files are big-endian, so the high byte goes first. Bits above the low 16 are dropped.
void Put16(std::string& out, uint32_t v) {
    out += static_cast<char>(v >> 8 & 0xFF);
    out += static_cast<char>(v & 0xFF);
}
void Put32(std::string& out, uint32_t v) {
    Put16(out, v >> 16);
    Put16(out, v & 0xFFFF);
}

// Characters first to last. With no glyphs listed, a character's glyph is its code plus delta,
// modulo 65536: 'A' (65) with delta 10 gives glyph 75.
struct Segment {
    uint16_t first, last, delta;
    std::initializer_list<uint16_t> glyphs; // empty: mapped by the delta alone
};

// A format 4 subtable: segments that map by delta or through the glyph array, closed by the
// 0xFFFF segment every such table ends with.
std::string Format4(std::initializer_list<Segment> given) {
    std::vector<Segment> segments(given);
    // With delta 1, 0xFFFF wraps to glyph 0, the missing glyph, so the closing segment adds no
    // character.
    segments.push_back({0xFFFF, 0xFFFF, 1, {}});
    const size_t n = segments.size();
    std::string starts, ends, deltas, offsets, glyphs;
    // Glyphs already placed in the shared array by earlier segments. For the second of four
    // segments with none placed yet, the offset is (4 - 1 + 0) * 2 = 6 bytes, which skips its own
    // entry and the two after it.
    size_t glyphCount = 0;
    for (size_t i = 0; i < n; ++i) {
        Put16(ends, segments[i].last);
        Put16(starts, segments[i].first);
        Put16(deltas, segments[i].delta);
        if (segments[i].glyphs.size() == 0) {
            Put16(offsets, 0);
        } else {
            // From this offset entry to its first glyph in the array that follows the offsets.
            Put16(offsets, static_cast<uint32_t>((n - i + glyphCount) * 2));
            for (uint16_t g : segments[i].glyphs) {
                Put16(glyphs, g);
            }
            glyphCount += segments[i].glyphs.size();
        }
    }
    std::string table;
    Put16(table, 4);
    // 14 header bytes and 2 bytes of padding make 16. Each segment then adds one 2-byte entry to
    // each of four arrays, which is 8.
    Put16(table, static_cast<uint32_t>(16 + n * 8 + glyphs.size()));
    Put16(table, 0);
    Put16(table, static_cast<uint32_t>(n * 2));
    // The three binary search hints stay zero; the parser is expected to accept the table without
    // them.
    Put16(table, 0);
    Put16(table, 0);
    Put16(table, 0);
    return table + ends + std::string(2, '\0') + starts + deltas + offsets + glyphs;
}

// Each group is first character, last character and the glyph of the first, with later glyphs
// counting up from it. The header takes 16 bytes and each group 12.
std::string Format12(std::initializer_list<std::array<uint32_t, 3>> groups) {
    std::string table;
    Put16(table, 12);
    Put16(table, 0);
    Put32(table, static_cast<uint32_t>(16 + groups.size() * 12));
    Put32(table, 0);
    Put32(table, static_cast<uint32_t>(groups.size()));
    for (const auto& group : groups) {
        for (uint32_t v : group) {
            Put32(table, v);
        }
    }
    return table;
}

// A font file of one table, cmap, with the given (platform, encoding, subtable) records.
std::string Font(std::initializer_list<std::tuple<uint16_t, uint16_t, std::string>> maps) {
    std::string cmap;
    Put16(cmap, 0);
    Put16(cmap, static_cast<uint32_t>(maps.size()));
    std::string bodies;
    // Subtable offsets count from the start of cmap: a 4-byte header, then 8 bytes per record,
    // then the bodies in order.
    size_t offset = 4 + maps.size() * 8;
    for (const auto& [platform, encoding, body] : maps) {
        Put16(cmap, platform);
        Put16(cmap, encoding);
        Put32(cmap, static_cast<uint32_t>(offset + bodies.size()));
        bodies += body;
    }
    cmap += bodies;
    std::string font;
    Put32(font, 0x00010000);
    Put16(font, 1);
    Put16(font, 0);
    Put16(font, 0);
    Put16(font, 0);
    font += "cmap";
    Put32(font, 0);
    // The cmap table starts after the 12-byte file header and its single 16-byte directory record.
    Put32(font, 28);
    Put32(font, static_cast<uint32_t>(cmap.size()));
    return font + cmap;
}

TEST(FontCharacters, ReadsTheUnicodeMapsOfFormat4And12) {
    // 'A'..'C' by delta; 0xE9..0xEB through the array, 0xEA on the missing glyph; a delta that
    // lands 'Z' on glyph 0; a Macintosh map that is not Unicode and is ignored.
    std::string font =
        Font({{3, 1, Format4({{'A', 'C', 10, {}}, {0xE9, 0xEB, 0, {5, 0, 7}}, {'Z', 'Z', 0xFFA6, {}}})},
              {3, 10, Format12({{{0x1F600, 0x1F602, 40}}, {{0xFF01, 0xFF02, 0}}})},
              {1, 0, Format12({{{'a', 'z', 3}}})}});
    std::string error;
    std::optional<FontCharacters> characters = FontCharacters::Parse(font, error);
    ASSERT_TRUE(characters) << error;
    // 'Z' is 0x5A, and 0x5A + 0xFFA6 = 0x10000 wraps to glyph 0. The group at 0xFF01 starts on
    // glyph 0, so that character is missing while 0xFF02 has glyph 1. 'm' occurs only in the
    // ignored Macintosh map.
    struct Case {
        char32_t c;
        bool has;
    };
    for (Case c : {Case{'A', true},
                   {'C', true},
                   {'D', false},
                   {0xE9, true},
                   {0xEA, false},
                   {0xEB, true},
                   {'Z', false},
                   {0x1F601, true},
                   {0x1F603, false},
                   {0xFF01, false},
                   {0xFF02, true},
                   {'m', false},
                   {0xFFFF, false}}) {
        EXPECT_EQ(characters->Has(c.c), c.has) << CodePointName(c.c);
    }
    // 'A' to 'C', then 0xE9 and 0xEB, then three emoji, then 0xFF02.
    EXPECT_EQ(characters->Count(), 3u + 2u + 3u + 1u);
}

TEST(FontCharacters, RefusesWhatIsNoFontOrIsCutShort) {
    const std::string whole = Font({{3, 1, Format4({{'A', 'C', 10, {}}})}});
    std::string error;
    ASSERT_TRUE(FontCharacters::Parse(whole, error));
    // The whole font is 72 bytes. The cuts leave nothing, part of the file header, two bytes of
    // cmap, and a subtable without its offsets and last delta.
    for (size_t cut : {size_t{0}, size_t{10}, size_t{30}, whole.size() - 6}) {
        SCOPED_TRACE(cut);
        EXPECT_FALSE(FontCharacters::Parse(whole.substr(0, cut), error));
        EXPECT_FALSE(error.empty());
    }
    EXPECT_FALSE(FontCharacters::Parse(Font({{1, 0, Format12({{{'a', 'z', 3}}})}}), error));
    EXPECT_EQ(error, "has no Unicode character map of format 4 or 12");
    EXPECT_FALSE(FontCharacters::Read("/nonexistent/font.ttf", error));
    EXPECT_EQ(error, "cannot be read");
}

// Needs both fonts installed at these paths; the test fails, and does not skip, where they are
// absent.
TEST(FontCharacters, ReadsTheSystemFonts) {
    std::string error;
    std::optional<FontCharacters> sans =
        FontCharacters::Read("/usr/share/fonts/truetype/open-sans/OpenSans-Regular.ttf", error);
    std::optional<FontCharacters> fallback =
        FontCharacters::Read("/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf", error);
    ASSERT_TRUE(sans && fallback) << error;
    EXPECT_TRUE(sans->Has(U'é') && sans->Has(U'¿') && sans->Has(U'«'));
    EXPECT_FALSE(sans->Has(U'！'));
    EXPECT_TRUE(fallback->Has(U'！'));
}

TEST(Utf8, DecodesAndRefusesMalformedText) {
    EXPECT_EQ(DecodeUtf8("a¿！😀"), std::u32string(U"a¿！😀"));
    // In order: a sequence cut short, an overlong form of '/', a surrogate, a value above
    // U+10FFFF, a lone continuation byte, and a second byte that is no continuation.
    for (const char* bad : {"\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\x80", "\xE2\x28\xA1"}) {
        EXPECT_FALSE(DecodeUtf8(bad)) << bad;
    }
    EXPECT_EQ(EncodeUtf8(U'！') + EncodeUtf8(U'😀') + EncodeUtf8(U'é'), "！😀é");
    EXPECT_EQ(CodePointName(U'！'), "U+FF01");
}

} // namespace
} // namespace Quenbrook
