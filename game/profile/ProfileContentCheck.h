#pragma once

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Quenbrook {

// The content validator's check of the avatars: "Assets/PlayerIconConfig" is there and keeps every
// rule of its parse (ids 2..11 once each, chapters and prices never negative).
void CheckProfileContent(const std::map<std::string, nlohmann::json>& configs,
                         std::vector<std::string>& faults);

} // namespace Quenbrook
