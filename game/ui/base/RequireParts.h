#pragma once

#include <initializer_list>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace Quenbrook {

// Checks once, when a scene is built, that a dialog or scene got every part its builder must give
// it. A missing part is a fault of the builder: it is logged by name and stops the program, so a
// wiring mistake never does nothing silently.
void RequireParts(const std::string& owner, std::initializer_list<std::pair<const char*, const void*>> parts);

void RequirePartList(const std::string& owner, const std::string& prefix,
                     const std::vector<const void*>& parts);

// The same for a row of like parts, each named by prefix and its place ("Gold0", "Gold1", ...).
template <typename Range>
void RequireParts(const std::string& owner, const std::string& prefix, const Range& parts) {
    RequirePartList(owner, prefix, std::vector<const void*>(std::begin(parts), std::end(parts)));
}

} // namespace Quenbrook
