#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Quenbrook {

// Replaces a file as a whole: the bytes go to a temporary file beside it, are synced to disk and
// renamed over it, and the folder is synced, so a crash or a power cut leaves the old file or the
// new one, never a mix or nothing. False, with the reason in `why`, when any step fails; the old
// file is then untouched.
bool WriteFileDurably(const std::filesystem::path& path, std::string_view bytes, std::string* why = nullptr);

} // namespace Quenbrook
