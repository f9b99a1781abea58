#pragma once

#include <string>
#include <string_view>

namespace Quenbrook::Backend {

// A new user id: 28 letters and digits drawn from the system's cryptographic source.
std::string NewUserId();
// A new bearer token: 256 random bits as 64 lower-case hex digits.
std::string NewToken();
// What the server keeps of a token: its SHA-256 in hex.
std::string TokenHash(std::string_view token);

} // namespace Quenbrook::Backend
