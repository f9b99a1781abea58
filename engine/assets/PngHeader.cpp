#include "engine/assets/PngHeader.h"

#include <algorithm>
#include <array>

namespace Quenbrook {

std::optional<PixelSize> PngPixelSize(std::string_view bytes) {
    // The signature, then the IHDR chunk: its length and type, then width and height.
    static constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    static constexpr std::string_view kHeaderChunk = "IHDR";
    constexpr size_t kChunkType = 12;
    constexpr size_t kWidth = 16;
    constexpr size_t kHeight = 20;
    if (bytes.size() < kHeight + 4 ||
        !std::equal(kSignature.begin(), kSignature.end(), bytes.begin(),
                    [](unsigned char a, char b) { return a == static_cast<unsigned char>(b); }) ||
        bytes.substr(kChunkType, kHeaderChunk.size()) != kHeaderChunk) {
        return std::nullopt;
    }
    auto word = [&](size_t at) {
        uint32_t value = 0;
        for (size_t i = 0; i < 4; ++i) {
            value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
        }
        return value;
    };
    PixelSize size{word(kWidth), word(kHeight)};
    if (size.width == 0 || size.height == 0) {
        return std::nullopt;
    }
    return size;
}

} // namespace Quenbrook
