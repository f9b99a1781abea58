#pragma once

#include <map>
#include <optional>
#include <string>

namespace Quenbrook {

// How a mirrored value is kept in the settings store (a flag is kept as an int).
enum class MirroredType { Int, Text };

// Every key of the save game that its owner marks as mirrored to the cloud save, with the type it
// is stored in. Each value table enters its keys when it is defined, so the cloud save knows all
// of them without knowing their owners: what it writes in one go and what a restore may store.
class MirroredKeys {
public:
    static void Add(const std::string& key, MirroredType type);
    static std::optional<MirroredType> TypeOf(const std::string& key);
    static const std::map<std::string, MirroredType>& All();
};

} // namespace Quenbrook
