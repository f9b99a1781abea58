#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Quenbrook {

// The 256-byte table every scrambled file is made with. It is a setting ("ResTable" in the service
// configuration, 512 hex digits) shared by the game and the pack tool, and is never logged.
class ScrambleTable {
public:
    // None unless the text is exactly 512 hex digits.
    static std::optional<ScrambleTable> FromHex(std::string_view hex);
    explicit ScrambleTable(const std::array<uint8_t, 256>& bytes) : m_bytes(bytes) {}

    uint8_t operator[](size_t index) const { return m_bytes[index & 0xFF]; }

private:
    std::array<uint8_t, 256> m_bytes;
};

} // namespace Quenbrook
