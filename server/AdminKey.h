#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Quenbrook::Backend {

// The key that lets an operator queue push messages. Read from the file; a missing file gets a new
// key of 256 random bits (64 hex digits), readable by its owner only. Throws when the file can be
// neither read nor made, or holds no key.
std::string LoadOrMakeAdminKey(const std::filesystem::path& file);

// Whether the two secrets are equal, in a time that does not depend on where they differ.
bool SameSecret(std::string_view a, std::string_view b);

} // namespace Quenbrook::Backend
