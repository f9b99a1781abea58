#pragma once

#include <initializer_list>
#include <string>
#include <utility>

namespace Quenbrook {

// Checks once, when a scene is built, that a dialog or scene got every part its builder must give
// it. A missing part is a fault of the builder: it is logged by name and stops the program, so a
// wiring mistake never does nothing silently.
void RequireParts(const std::string& owner, std::initializer_list<std::pair<const char*, const void*>> parts);

} // namespace Quenbrook
