// libFuzzer: the manifest parser never crashes and never lets through a path that could leave the
// update folder.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/resources/formats/Manifest.h"
#include "game/resources/formats/ResourcePath.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Quenbrook;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    if (auto manifest = ParseManifest(text, error); manifest && manifest->ResList) {
        for (const std::string& path : *manifest->ResList) {
            if (!IsSafeResourcePath(path) || path.find("..") == 0 || path.front() == '/' ||
                path.find('\\') != std::string::npos) {
                __builtin_trap();
            }
        }
    }
    return 0;
}
