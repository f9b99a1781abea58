#include "game/resources/formats/ResourcePath.h"

namespace Quenbrook {

namespace {
bool IsNameCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '_' || c == '-';
}

bool IsPathPart(std::string_view part) {
    if (part.empty() || part == "." || part == "..") {
        return false;
    }
    for (char c : part) {
        if (!IsNameCharacter(c)) {
            return false;
        }
    }
    return true;
}
} // namespace

bool IsSafeNamePart(std::string_view name) {
    return name.size() <= 64 && IsPathPart(name);
}

bool IsSafeResourcePath(std::string_view path) {
    if (path.empty()) {
        return false;
    }
    size_t start = 0;
    while (true) {
        const size_t slash = path.find('/', start);
        const std::string_view part =
            path.substr(start, slash == std::string_view::npos ? slash : slash - start);
        if (!IsPathPart(part)) {
            return false;
        }
        if (slash == std::string_view::npos) {
            return true;
        }
        start = slash + 1;
    }
}

} // namespace Quenbrook
