#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Quenbrook {

struct PixelSize {
    uint32_t width = 0;
    uint32_t height = 0;
};

// The pixel size a PNG file declares in its header, read without decoding anything: a picture can be
// refused for its size before a byte of it is inflated. None for bytes that do not start as a PNG or
// declare an empty picture.
std::optional<PixelSize> PngPixelSize(std::string_view bytes);

} // namespace Quenbrook
