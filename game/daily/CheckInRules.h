#pragma once

#include <array>
#include <string>

#include "engine/core/LocalDateTime.h"

namespace Quenbrook {

// The seven-day calendar's rules, apart from any screen: what a home visit does with the stored
// count and date, which days open a gift, and what each day pays.
namespace CheckInRules {

inline constexpr int kDays = 7;
inline constexpr int kAvatarSlot = 1;

// What the start check found.
struct StartCheck {
    // The count to use: 0 when a completed cycle restarts today, the stored count otherwise.
    int Count = 0;
    // A completed week was met on a later day: the first cycle is over for good.
    bool CycleRestarted = false;
    // Today's slot has not been collected: the calendar opens.
    bool ShowDialog = false;
};

// count is "DialyRewarded" as stored (read as 0..7), stored "DialyRewardedTime". A stored date that
// does not parse counts as an earlier day, so the calendar opens on the next slot.
StartCheck Decide(int count, const std::string& stored, const LocalDateTime& today);

// The stored count brought into the calendar's range.
int ClampCount(int count);

// Slot `slot` (0-based) opens a gift instead of the diamond buttons: day 2 while in the first cycle,
// days 4 and 7 always. giftDays are the days, counted from 1, that may open one.
bool IsGiftDay(int slot, bool firstWeek, const std::array<int, 3>& giftDays);

// The day-4 or day-7 gift: what it pays with and without the video.
struct Gift {
    int Diamonds = 0;
    int Hints = 0;
    int Deletes = 0;
};
Gift GiftOf(int slot, bool video);

} // namespace CheckInRules
} // namespace Quenbrook
