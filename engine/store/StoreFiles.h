#pragma once

#include <filesystem>
#include <string>

namespace Quenbrook::StoreFiles {

// Creates the folder and any missing parents, and makes their entries durable so
// a power cut right after the first save cannot take the folder away.
bool EnsureFolder(const std::filesystem::path& folder, std::string& problem);

// Moves a damaged database and its -wal, -shm and -journal companions to
// "<name>.damaged-YYYYMMDD-HHMMSS" (with "-2", "-3"... when that is taken).
// The companions go first: a journal left behind would be replayed into the
// fresh database that replaces the damaged one.
bool MoveAside(const std::filesystem::path& file, std::filesystem::path& movedTo, std::string& problem);

} // namespace Quenbrook::StoreFiles
