#pragma once

#include <cstdint>
#include <span>

namespace Quenbrook {

// The common CRC-32 (polynomial 0xEDB88320, as zip and PNG use it).
uint32_t Crc32(std::span<const uint8_t> bytes);

} // namespace Quenbrook
