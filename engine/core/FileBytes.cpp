#include "engine/core/FileBytes.h"

#include <fstream>

namespace Quenbrook {

bool ReadFileBytes(const std::filesystem::path& path, std::string& out) {
    out.clear();
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        return false;
    }
    const std::streamoff size = in.tellg();
    if (size < 0 || !in.seekg(0)) {
        return false;
    }
    out.resize(static_cast<size_t>(size));
    if (!in.read(out.data(), size)) {
        out.clear();
        return false;
    }
    return true;
}

} // namespace Quenbrook
