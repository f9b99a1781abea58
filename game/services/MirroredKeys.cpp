#include "game/services/MirroredKeys.h"

namespace Quenbrook {

namespace {
// Made on first use: value tables are defined during static initialisation, in any order.
std::map<std::string, MirroredType>& Table() {
    static std::map<std::string, MirroredType> table;
    return table;
}
} // namespace

void MirroredKeys::Add(const std::string& key, MirroredType type) {
    Table().emplace(key, type);
}

std::optional<MirroredType> MirroredKeys::TypeOf(const std::string& key) {
    auto it = Table().find(key);
    if (it == Table().end()) {
        return std::nullopt;
    }
    return it->second;
}

const std::map<std::string, MirroredType>& MirroredKeys::All() {
    return Table();
}

} // namespace Quenbrook
