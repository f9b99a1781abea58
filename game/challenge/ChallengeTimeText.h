#pragma once

#include <cstdint>
#include <string>

namespace Quenbrook::ChallengeTimeText {

// "mm:ss", or "hh:mm:ss" from an hour on; 180 reads "03:00", 3600 "01:00:00".
std::string FormatToTime(int64_t total);

} // namespace Quenbrook::ChallengeTimeText
