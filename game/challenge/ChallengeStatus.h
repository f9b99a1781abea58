#pragma once

#include <array>
#include <string_view>

namespace Quenbrook {

// Where the day stands for the challenge mode (local time): two rounds, 08:00-11:30 and
// 20:00-23:30, Monday to Saturday, each announced in the last hour before it; Sunday is results day.
enum class ChallengeStatus {
    START = 0,
    FIRST_WILL = 1,
    FIRST_ING = 2,
    FIRST_DONE = 3,
    NEXT_WILL = 4,
    NEXT_ING = 5,
    NEXT_DONE = 6,
    WEEK_DAY = 7,
};

// Which round is being played.
enum class ChallengeMode { None = 0, First = 1, Next = 2 };

inline std::string_view ChallengeStatusName(ChallengeStatus status) {
    static constexpr std::array<std::string_view, 8> names = {
        "START", "FIRST_WILL", "FIRST_ING", "FIRST_DONE", "NEXT_WILL", "NEXT_ING", "NEXT_DONE", "WEEK_DAY"};
    return names[static_cast<size_t>(status)];
}

inline std::string_view ChallengeModeName(ChallengeMode mode) {
    static constexpr std::array<std::string_view, 3> names = {"None", "First", "Next"};
    return names[static_cast<size_t>(mode)];
}

// Round 1 is over and the day's rounds are not all done: FIRST_DONE, NEXT_WILL or NEXT_ING.
inline bool AfterRoundOne(ChallengeStatus status) {
    return status == ChallengeStatus::FIRST_DONE || status == ChallengeStatus::NEXT_WILL ||
           status == ChallengeStatus::NEXT_ING;
}

} // namespace Quenbrook
