#pragma once

#include <string>

namespace Quenbrook::NickName {

inline constexpr size_t kMaxCharacters = 16;

// The name as it is stored: blanks trimmed at both ends, cut to 16 characters (whole UTF-8
// characters, never half of one). Empty when nothing is left.
std::string Normalise(const std::string& typed);

} // namespace Quenbrook::NickName
