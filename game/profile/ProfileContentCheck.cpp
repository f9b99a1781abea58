#include "game/profile/ProfileContentCheck.h"

#include "game/profile/PlayerIconConfig.h"

namespace Quenbrook {

void CheckProfileContent(const std::map<std::string, nlohmann::json>& configs,
                         std::vector<std::string>& faults) {
    const std::string file = std::string("config/") + PlayerIconConfigs::kAssetName + ".json";
    auto found = configs.find(PlayerIconConfigs::kAssetName);
    if (found == configs.end()) {
        faults.push_back(file + ": missing");
        return;
    }
    const PlayerIconConfigs::Parsed parsed = PlayerIconConfigs::Parse(found->second);
    if (!parsed.Config) {
        faults.push_back(file + ": " + parsed.Fault);
    }
}

} // namespace Quenbrook
