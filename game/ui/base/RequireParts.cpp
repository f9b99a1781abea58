#include "game/ui/base/RequireParts.h"

#include <cstdlib>

#include "engine/core/Log.h"

namespace Quenbrook {

namespace {

bool Present(const std::string& owner, const std::string& name, const void* part) {
    if (!part) {
        Log::Write("[" + owner + "] the scene was built without its part " + name);
    }
    return part != nullptr;
}

} // namespace

void RequireParts(const std::string& owner,
                  std::initializer_list<std::pair<const char*, const void*>> parts) {
    bool complete = true;
    for (const auto& [name, part] : parts) {
        complete = Present(owner, name, part) && complete;
    }
    if (!complete) {
        std::abort();
    }
}

void RequirePartList(const std::string& owner, const std::string& prefix,
                     const std::vector<const void*>& parts) {
    bool complete = true;
    for (size_t i = 0; i < parts.size(); ++i) {
        complete = Present(owner, prefix + std::to_string(i), parts[i]) && complete;
    }
    if (!complete) {
        std::abort();
    }
}

} // namespace Quenbrook
