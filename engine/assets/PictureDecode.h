#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace Quenbrook {

// A picture decoded to 8-bit RGBA rows, top row first.
struct DecodedPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

// PNG or JPEG bytes from outside (downloads, caches): none for anything that does not decode
// whole, or whose size is beyond what the game draws.
std::optional<DecodedPicture> DecodePicture(std::span<const uint8_t> bytes);
// Writes the picture as a PNG file; false when it cannot.
bool WritePng(const std::filesystem::path& file, const DecodedPicture& picture);

} // namespace Quenbrook
