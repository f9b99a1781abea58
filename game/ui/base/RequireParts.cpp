#include "game/ui/base/RequireParts.h"

#include <cstdlib>

#include "engine/core/Log.h"

namespace Quenbrook {

void RequireParts(const std::string& owner,
                  std::initializer_list<std::pair<const char*, const void*>> parts) {
    bool complete = true;
    for (const auto& [name, part] : parts) {
        if (!part) {
            Log::Write("[" + owner + "] the scene was built without its part " + name);
            complete = false;
        }
    }
    if (!complete) {
        std::abort();
    }
}

} // namespace Quenbrook
