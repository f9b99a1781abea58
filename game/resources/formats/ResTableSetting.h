#pragma once

#include <filesystem>
#include <optional>

#include "game/resources/formats/ScrambleTable.h"

namespace Quenbrook {

struct SdkConfig;

// The scrambling table from the service configuration's "ResTable"; none (with one log line that
// names the setting, never its value) when it is missing or not 512 hex digits.
std::optional<ScrambleTable> ResTableFrom(const SdkConfig* config);
// The same read from a shipped folder's config/sdk_config.json, for the tools.
std::optional<ScrambleTable> ResTableFromShipped(const std::filesystem::path& shippedDir);

} // namespace Quenbrook
