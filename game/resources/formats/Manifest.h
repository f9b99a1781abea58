#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Quenbrook {

// A list of files to fetch and the version they make up: the content server's manifest.json
// ("ResVer", "ResList") and the remote value "APP_CFG_RES_UPD" (which adds "ResSize").
struct Manifest {
    std::optional<std::string> ResVer;
    std::optional<std::vector<std::string>> ResList;
    long long ResSize = 0;
};

// The whole text is refused, with error naming the entry, when it is not a JSON object, "ResVer"
// is not a text, "ResList" is not a list of texts, or one of its paths fails IsSafeResourcePath.
std::optional<Manifest> ParseManifest(const std::string& text, std::string& error);

} // namespace Quenbrook
