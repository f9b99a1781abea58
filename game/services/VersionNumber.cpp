#include "game/services/VersionNumber.h"

#include <array>
#include <charconv>

namespace Quenbrook {

std::optional<int64_t> VersionNumber(std::string_view resVer, bool useShort) {
    std::array<int64_t, 4> parts{};
    size_t start = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
        const size_t point = resVer.find('.', start);
        const bool last = i + 1 == parts.size();
        if (last != (point == std::string_view::npos)) {
            return std::nullopt;
        }
        const std::string_view text = resVer.substr(start, last ? std::string_view::npos : point - start);
        // Digits only, and few enough that the sum cannot overflow.
        if (text.empty() || text.size() > 9 || text[0] < '0' || text[0] > '9') {
            return std::nullopt;
        }
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parts[i]);
        if (ec != std::errc() || end != text.data() + text.size() || parts[i] < 0) {
            return std::nullopt;
        }
        start = point + 1;
    }
    const auto [a, b, c, d] = parts;
    if (useShort) {
        return a * 10'000'000 + b * 10'000 + c;
    }
    return a * 1'000'000'000 + b * 10'000'000 + c * 100'000 + d;
}

} // namespace Quenbrook
