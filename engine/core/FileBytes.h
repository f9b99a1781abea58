#pragma once

#include <filesystem>
#include <string>

namespace Quenbrook {

// The whole of a file, read in one call rather than a character at a time (fonts of several
// megabytes are read this way at start-up). False, with `out` empty, when it cannot be read.
bool ReadFileBytes(const std::filesystem::path& path, std::string& out);

} // namespace Quenbrook
