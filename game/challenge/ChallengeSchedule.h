#pragma once

#include <cstdint>

#include "engine/core/LocalDateTime.h"
#include "game/challenge/ChallengeStatus.h"

namespace Quenbrook::ChallengeSchedule {

// The moments of a day the schedule turns on, as seconds after midnight.
inline constexpr int kFirstStart = 8 * 3600;
inline constexpr int kFirstEnd = 11 * 3600 + 30 * 60;
inline constexpr int kNextStart = 20 * 3600;
inline constexpr int kNextEnd = 23 * 3600 + 30 * 60;
// A round is announced this many whole seconds before it opens.
inline constexpr int kAnnounceSeconds = 3600;

// The status at a local time (whole seconds; a moment on a boundary belongs to the later state).
ChallengeStatus StatusAt(const LocalDateTime& now);

// Whole seconds from now to today's moment `secondsAfterMidnight`; negative once it has passed.
int64_t SecondsUntil(const LocalDateTime& now, int secondsAfterMidnight);

// The seconds a round entered now may run: `full`, cut to the whole seconds left in its window
// while one is open (0 or less once it has closed).
int64_t RoundSeconds(ChallengeStatus status, const LocalDateTime& now, int full);

// Monday 1 to Saturday 6, Sunday 7.
int WeekdayFromMonday(const LocalDateTime& day);

} // namespace Quenbrook::ChallengeSchedule
