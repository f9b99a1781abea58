#pragma once

#include <string_view>

namespace Quenbrook {

// One part of a file name from outside (a pack asset, a picture): 1 to 64 of [A-Za-z0-9._-], and
// not "." or "..".
bool IsSafeNamePart(std::string_view name);

// A path from a manifest: relative, "/"-separated parts of [A-Za-z0-9._-], none empty, "." or
// "..". Such a path never leaves the folder it is stored under.
bool IsSafeResourcePath(std::string_view path);

} // namespace Quenbrook
