#pragma once

#include <string>

#include "game/foundation/store/StoredValue.h"

namespace Quenbrook {

// The faith progression's part of the save game. The keys are the save game's format and never
// change. FaithManager saves every write: each operation writes its keys and saves them together
// once, so none of them is ever half done on disk. Ranges are left wide where FaithManager checks a damaged
// value itself and says so in the log.
namespace FaithValues {

using enum SaveMode;

inline constexpr IntRange kFlag{0, 1};
inline constexpr IntRange kAny{};

// Dates: the local date at midnight as DataManager::DateText writes it; "" = none yet.
inline const StoredValue<std::string> FirstDay{"faith_firstDay", "", None};
inline const StoredValue<std::string> LastDay{"faith_lastDay", "", None};

// The tree: its level (1 to the top level), the faith collected towards completing it, and 1 while
// it is full with a card waiting.
inline const StoredValue<int> Level{"faith_level", 1, None, kAny};
inline const StoredValue<int> Total{"faith_total", 0, None, kCount};
inline const StoredValue<int> TreeStatus{"faith_tree_status", 0, None, kFlag};

// The day's bubbles ("5,10,0,0,..."), and the level slot the last right answer fed, 1-based.
inline const StoredValue<std::string> Daily{"faith_daily", "", None};
inline const StoredValue<int> DailyLevelComp{"faith_dailyLevelComp", 0, None, kCount};

// Collectible cards won, each followed by ",", in the order won; the card drawn for the next pick
// of the full tree (0: none drawn yet).
inline const StoredValue<std::string> CardsUnlocked{"faith_cards_unlocked", "", None};
inline const StoredValue<int> CardIdWillGot{"faith_cardId_wgot", 0, None, kAny};

// The seven-day sign-in: days signed in the current run and the date of the last one.
inline const StoredValue<int> SignInIdx{"faith_signInIdx", 0, None, kAny};
inline const StoredValue<std::string> SignInTime{"faith_signInTime", "", None};

// The daily tasks: each counts towards its current tier (progress) and is 1 while that tier waits
// to be claimed.
inline const StoredValue<int> OnlineTime{"faith_onlineTime", 0, None, kCount};
inline const StoredValue<int> OnlineProgress{"faith_onlineProgress", 0, None, kCount};
inline const StoredValue<int> OnlineStatus{"faith_onlineStatus", 0, None, kFlag};
inline const StoredValue<int> DailyChapter{"faith_dailyChapter", 0, None, kCount};
inline const StoredValue<int> DailyChapterProgress{"faith_dailyChapterProgress", 0, None, kCount};
inline const StoredValue<int> DailyChapterStatus{"faith_dailyChapterStatus", 0, None, kFlag};
inline const StoredValue<int> DailyProp{"faith_dailyProp", 0, None, kCount};
inline const StoredValue<int> DailyPropProgress{"faith_dailyPropProgress", 0, None, kCount};
inline const StoredValue<int> DailyPropStatus{"faith_dailyPropStatus", 0, None, kFlag};

// The one-time task for logging in with the social network: logged in, and its faith claimed.
inline const StoredValue<int> Facebook{"faith_facebook", 0, None, kFlag};
inline const StoredValue<int> FacebookStatus{"faith_facebookStatus", 0, None, kFlag};

} // namespace FaithValues
} // namespace Quenbrook
