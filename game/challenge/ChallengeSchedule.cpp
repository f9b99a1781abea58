#include "game/challenge/ChallengeSchedule.h"

#include <algorithm>

namespace Quenbrook::ChallengeSchedule {

int64_t SecondsUntil(const LocalDateTime& now, int secondsAfterMidnight) {
    return now.Date().ToSeconds() + secondsAfterMidnight - now.ToSeconds();
}

ChallengeStatus StatusAt(const LocalDateTime& now) {
    if (now.DayOfWeek() == 0) {
        return ChallengeStatus::WEEK_DAY;
    }
    if (int64_t toFirst = SecondsUntil(now, kFirstStart); toFirst > 0) {
        return toFirst > kAnnounceSeconds ? ChallengeStatus::START : ChallengeStatus::FIRST_WILL;
    }
    if (SecondsUntil(now, kFirstEnd) > 0) {
        return ChallengeStatus::FIRST_ING;
    }
    if (int64_t toNext = SecondsUntil(now, kNextStart); toNext > 0) {
        return toNext > kAnnounceSeconds ? ChallengeStatus::FIRST_DONE : ChallengeStatus::NEXT_WILL;
    }
    if (SecondsUntil(now, kNextEnd) > 0) {
        return ChallengeStatus::NEXT_ING;
    }
    return ChallengeStatus::NEXT_DONE;
}

int WeekdayFromMonday(const LocalDateTime& day) {
    const int fromSunday = day.DayOfWeek();
    return fromSunday == 0 ? 7 : fromSunday;
}

int64_t RoundSeconds(ChallengeStatus status, const LocalDateTime& now, int full) {
    int64_t left = full;
    if (status == ChallengeStatus::FIRST_ING) {
        left = SecondsUntil(now, kFirstEnd);
    } else if (status == ChallengeStatus::NEXT_ING) {
        left = SecondsUntil(now, kNextEnd);
    }
    return std::min<int64_t>(left, full);
}

} // namespace Quenbrook::ChallengeSchedule
