#pragma once

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Quenbrook {

// The content validator's check of the faith progression's content: "FaithDataConfig" is there and
// keeps every rule (FaithDataConfig::Parse), and the text table holds the guide figure's thirty
// lines in Spanish and English.
void CheckFaithContent(const std::map<std::string, nlohmann::json>& configs,
                       std::vector<std::string>& faults);

} // namespace Quenbrook
