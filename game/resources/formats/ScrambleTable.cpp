#include "game/resources/formats/ScrambleTable.h"

#include "engine/core/HexDigit.h"

namespace Quenbrook {

namespace {} // namespace

std::optional<ScrambleTable> ScrambleTable::FromHex(std::string_view hex) {
    std::array<uint8_t, 256> bytes{};
    if (hex.size() != bytes.size() * 2) {
        return std::nullopt;
    }
    for (size_t i = 0; i < bytes.size(); ++i) {
        const int high = HexDigitValue(hex[2 * i]);
        const int low = HexDigitValue(hex[2 * i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        bytes[i] = static_cast<uint8_t>(high * 16 + low);
    }
    return ScrambleTable(bytes);
}

} // namespace Quenbrook
