#include "game/daily/DailyContentCheck.h"

#include <fmt/format.h>

#include "game/daily/DailyConfigs.h"

namespace Quenbrook {

namespace {

template <typename T>
void Check(const std::map<std::string, nlohmann::json>& configs, const char* asset,
           Parsed<T> (*parse)(const nlohmann::json&, const std::string&), std::vector<std::string>& faults) {
    const std::string file = fmt::format("config/{}.json", asset);
    auto found = configs.find(asset);
    if (found == configs.end()) {
        faults.push_back(file + ": missing");
        return;
    }
    for (const std::string& fault : parse(found->second, file).Faults) {
        faults.push_back(fault);
    }
}

} // namespace

void CheckDailyContent(const std::map<std::string, nlohmann::json>& configs,
                       std::vector<std::string>& faults) {
    Check(configs, "DialyRewardConfig", &ParseDialyRewardConfig, faults);
    Check(configs, "LuckyWheelConfig", &ParseLuckyWheelConfig, faults);
    auto settings = configs.find("GameSettings");
    if (settings != configs.end()) {
        auto avatars = settings->second.find("AvatorSpriteArray");
        if (avatars == settings->second.end() || !avatars->is_array() || avatars->size() < 2) {
            faults.push_back(
                "config/GameSettings.json: \"AvatorSpriteArray\" lacks avatar 2, the check-in's day-2 gift");
        }
    }
}

} // namespace Quenbrook
