#pragma once

#include <string>

#include "game/challenge/ChallengeStatus.h"

namespace Quenbrook::RankLineText {

// A place as a line writes it: "7", or "8000+" beyond the ten lines.
std::string Place(int rank);

// The tab labels for a weekday (Monday 1 .. Sunday 7) and status, without their colour.
struct TabLabels {
    std::string Today;
    std::string Week;
};
TabLabels Labels(int weekdayFromMonday, ChallengeStatus status);

// The label wrapped white when selected, lilac otherwise.
std::string TabLabel(const std::string& label, bool selected);

// The weekday in English, Sunday 0 to Saturday 6.
std::string WeekdayName(int dayOfWeek);

} // namespace Quenbrook::RankLineText
