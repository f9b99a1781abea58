#pragma once

#include <string>

namespace Quenbrook {

// Asset names come from content and from outside (manifests, remote values), and
// become paths below an asset folder. A safe name is relative, made of non-empty
// parts separated by "/", none of them "." or "..", with no backslash and no NUL,
// so it can never leave the folder it is looked up in.
bool IsSafeAssetName(const std::string& name);

} // namespace Quenbrook
