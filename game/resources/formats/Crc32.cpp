#include "game/resources/formats/Crc32.h"

#include <algorithm>
#include <limits>

#include <zlib.h>

namespace Quenbrook {

uint32_t Crc32(std::span<const uint8_t> bytes) {
    // The CRC-32 of zip and PNG (reflected 0xEDB88320, inverted before and after), in pieces that
    // fit zlib's length type.
    uLong crc = crc32(0L, Z_NULL, 0);
    constexpr size_t kPiece = std::numeric_limits<uInt>::max();
    for (size_t at = 0; at < bytes.size(); at += kPiece) {
        const size_t length = std::min(kPiece, bytes.size() - at);
        crc = crc32(crc, bytes.data() + at, static_cast<uInt>(length));
    }
    return static_cast<uint32_t>(crc);
}

} // namespace Quenbrook
