#pragma once

#include <string>

#include "engine/store/SettingsStore.h"

namespace Quenbrook::Testing {

// The home screen opens the daily tasks' dialog while the day's gift chest is unopened. Tests of
// other screens start from a save whose chest of DAY ("YYYY-MM-DD") was opened already.
inline void OpenTodaysChest(ISettingsStore& store, const std::string& day) {
    store.SetString("Task_GiftCycle", day + " 00:00:00");
    store.SetInt("Task_CurrentGiftStatus", 2);
}

// The same for a driver session, sent before the home screen shows.
inline constexpr const char* kOpenTodaysChest = "setpref Task_CurrentGiftStatus int 2";

// The home screen opens the daily check-in on a day not yet collected. Tests of other screens start
// from a save that checked in on DAY already.
inline void CheckedInToday(ISettingsStore& store, const std::string& day) {
    store.SetString("DialyRewardedTime", day + " 00:00:00");
}

// The same for a driver session on the sessions' fixed day, sent before the home screen shows.
inline constexpr const char* kCheckedInToday = "setpref DialyRewardedTime string 2026-12-23 00:00:00";

// The same for a session on another DAY ("YYYY-MM-DD").
inline std::string CheckedInOn(const std::string& day) {
    return "setpref DialyRewardedTime string " + day + " 00:00:00";
}

} // namespace Quenbrook::Testing
