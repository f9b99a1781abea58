#include "engine/assets/AssetName.h"

#include <string_view>

namespace Quenbrook {

bool IsSafeAssetName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\0') != std::string::npos ||
        name.find('\\') != std::string::npos) {
        return false;
    }
    std::string_view rest = name;
    for (;;) {
        size_t slash = rest.find('/');
        std::string_view part = rest.substr(0, slash);
        if (part.empty() || part == "." || part == "..") {
            return false;
        }
        if (slash == std::string_view::npos) {
            return true;
        }
        rest.remove_prefix(slash + 1);
    }
}

} // namespace Quenbrook
