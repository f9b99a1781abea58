#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Quenbrook::Backend {

// The read-only file storage under one folder. A path is relative, "/"-separated parts of
// [A-Za-z0-9._-], none empty, "." or "..", so it can never leave the folder; the same rule the
// game holds its downloaded paths to.
bool IsSafeStoragePath(std::string_view path);

// The bytes of the file, or none when the path breaks the rule or names no regular file.
std::optional<std::string> ReadStorageFile(const std::filesystem::path& folder, std::string_view path);

} // namespace Quenbrook::Backend
