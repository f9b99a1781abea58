#include "game/resources/formats/ResTableSetting.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/resources/formats/EDTCommon.h"
#include "game/services/SdkConfig.h"

namespace Quenbrook {

std::optional<ScrambleTable> ResTableFrom(const SdkConfig* config) {
    if (!config) {
        Log::Write("[EDTCommon] no service configuration: scrambled content cannot be read");
        return std::nullopt;
    }
    auto table = ScrambleTable::FromHex(config->ResTable);
    if (!table) {
        Log::Write("[EDTCommon] the setting ResTable is missing or not 512 hex digits: scrambled content "
                   "cannot be read");
    }
    return table;
}

std::optional<ScrambleTable> ResTableFromShipped(const std::filesystem::path& shippedDir) {
    const std::filesystem::path file = shippedDir / "config" / "sdk_config.json";
    auto bytes = ReadWholeFile(file);
    if (!bytes) {
        Log::Format("[EDTCommon] {} cannot be read", file.string());
        return std::nullopt;
    }
    const nlohmann::json json = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
    auto config = SdkConfig::FromJson(json, file.string());
    return ResTableFrom(config ? &*config : nullptr);
}

} // namespace Quenbrook
