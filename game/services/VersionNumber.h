#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Quenbrook {

// A version text of four points-separated whole numbers ("1.2.3.4") as one number that compares
// like the version: short form a*10^7 + b*10^4 + c, long form a*10^9 + b*10^7 + c*10^5 + d, summed
// in 64 bits. None for any other text, so that no comparison with it holds.
std::optional<int64_t> VersionNumber(std::string_view resVer, bool useShort);

} // namespace Quenbrook
