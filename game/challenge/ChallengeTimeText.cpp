#include "game/challenge/ChallengeTimeText.h"

namespace Quenbrook::ChallengeTimeText {

namespace {

std::string TwoDigits(int64_t value) {
    return (value <= 9 ? "0" : "") + std::to_string(value);
}

} // namespace

std::string FormatToTime(int64_t total) {
    int64_t minutes = total / 60;
    int64_t hours = 0;
    if (minutes >= 60) {
        hours = minutes / 60;
        minutes %= 60;
    }
    std::string text = TwoDigits(minutes) + ":" + TwoDigits(total % 60);
    return hours > 0 ? TwoDigits(hours) + ":" + text : text;
}

} // namespace Quenbrook::ChallengeTimeText
