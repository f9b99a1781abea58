#pragma once

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Quenbrook {

// The content validator's check of the daily rewards: "DialyRewardConfig" and "LuckyWheelConfig" are
// there and keep every rule of their parse, and the avatar the check-in's second day gives exists.
void CheckDailyContent(const std::map<std::string, nlohmann::json>& configs,
                       std::vector<std::string>& faults);

} // namespace Quenbrook
