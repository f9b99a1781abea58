/*
 * Checks a requested path as text, part by part, before touching the disk, then reads the whole
 * file into memory. A refused path and a missing file give the same empty result.
 */
#include "server/StorageFiles.h"

#include <fstream>
#include <sstream>

namespace Quenbrook::Backend {

namespace {
bool IsPart(std::string_view part) {
    // The two dot names need their own test because their characters are allowed below.
    if (part.empty() || part == "." || part == "..") {
        return false;
    }
    for (char c : part) {
        const bool letterOrDigit = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (!letterOrDigit && c != '.' && c != '_' && c != '-') {
            return false;
        }
    }
    return true;
}
} // namespace

bool IsSafeStoragePath(std::string_view path) {
    size_t start = 0;
    while (true) {
        // "a/b.txt" gives "a", then "b.txt". An empty path, "/a" and "a/" each give an empty part
        // and fail.
        const size_t slash = path.find('/', start);
        if (!IsPart(path.substr(start, slash == std::string_view::npos ? slash : slash - start))) {
            return false;
        }
        if (slash == std::string_view::npos) {
            return true;
        }
        start = slash + 1;
    }
}

std::optional<std::string> ReadStorageFile(const std::filesystem::path& folder, std::string_view path) {
    if (!IsSafeStoragePath(path)) {
        return std::nullopt;
    }
    // Joining an absolute path would replace the folder; the check above has ruled out a leading
    // slash.
    const std::filesystem::path file = folder / std::string(path);
    std::error_code error;
    // The error_code form reports a failed lookup as false instead of throwing.
    if (!std::filesystem::is_regular_file(file, error)) {
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

} // namespace Quenbrook::Backend
