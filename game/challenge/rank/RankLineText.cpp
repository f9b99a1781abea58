#include "game/challenge/rank/RankLineText.h"

#include <array>

namespace Quenbrook::RankLineText {

namespace {
constexpr int kLines = 10;
} // namespace

std::string Place(int rank) {
    return std::to_string(rank) + (rank > kLines ? "+" : "");
}

TabLabels Labels(int weekdayFromMonday, ChallengeStatus status) {
    const int s = static_cast<int>(status);
    if (weekdayFromMonday == 1 && s <= static_cast<int>(ChallengeStatus::FIRST_ING)) {
        return {"TODAY", "LAST WEEK"};
    }
    if (s >= static_cast<int>(ChallengeStatus::FIRST_DONE) &&
        s <= static_cast<int>(ChallengeStatus::NEXT_ING)) {
        return {"TODAY-ROUND1", "THIS WEEK"};
    }
    if (status == ChallengeStatus::NEXT_DONE) {
        return {"TODAY-ROUND2", "THIS WEEK"};
    }
    return {"TODAY", "THIS WEEK"};
}

std::string TabLabel(const std::string& label, bool selected) {
    return std::string(selected ? "<color=#FFFFFF>" : "<color=#C6BAFF>") + label + "</color>";
}

std::string WeekdayName(int dayOfWeek) {
    static const std::array<const char*, 7> kNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                      "Thursday", "Friday", "Saturday"};
    return kNames[static_cast<size_t>(((dayOfWeek % 7) + 7) % 7)];
}

} // namespace Quenbrook::RankLineText
