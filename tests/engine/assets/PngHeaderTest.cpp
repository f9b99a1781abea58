/*
 * Checks that PngPixelSize reads width and height from the first 24 bytes of a PNG and returns
 * nothing for input that is no such header. Header builds those bytes, so no image file is needed.
 */
#include "engine/assets/PngHeader.h"

#include <gtest/gtest.h>

#include <string>

namespace Quenbrook {
namespace {

// The first 24 bytes of a PNG: its signature and the start of an IHDR chunk of this size.
std::string Header(uint32_t width, uint32_t height, std::string_view chunk = "IHDR") {
    std::string bytes = "\x89PNG\r\n\x1a\n";
    // The chunk length, 13, in four bytes. The explicit count is needed because the literal begins
    // with NUL bytes and would otherwise give an empty string.
    bytes += std::string("\0\0\0\x0d", 4);
    bytes += chunk;
    for (uint32_t value : {width, height}) {
        // Big-endian, as PNG stores its numbers: shifts of 24, 16, 8 and 0.
        for (int shift = 24; shift >= 0; shift -= 8) {
            bytes += static_cast<char>((value >> shift) & 0xFF);
        }
    }
    return bytes;
}

TEST(PngHeader, ReadsTheDeclaredSizeAndRefusesWhatIsNoPngHeader) {
    struct Case {
        std::string bytes;
        std::optional<uint32_t> width, height;
    };
    // Huge sizes are reported as declared, leaving any limit to the caller, while a zero width is
    // refused. The 23-byte case is one byte short of a full height.
    const Case cases[] = {
        {Header(8, 4), 8, 4},
        {Header(60000, 60000) + "rest of the file", 60000, 60000},
        {Header(0xFFFFFFFF, 1), 0xFFFFFFFF, 1},
        {Header(0, 4), std::nullopt, std::nullopt},
        {Header(8, 4, "IDAT"), std::nullopt, std::nullopt},
        {Header(8, 4).substr(0, 23), std::nullopt, std::nullopt},
        {"<svg width=\"8\" height=\"4\"/>", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        std::optional<PixelSize> size = PngPixelSize(c.bytes);
        ASSERT_EQ(size.has_value(), c.width.has_value()) << c.bytes.size();
        if (size) {
            EXPECT_EQ(size->width, *c.width);
            EXPECT_EQ(size->height, *c.height);
        }
    }
}

} // namespace
} // namespace Quenbrook
