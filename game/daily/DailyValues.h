#pragma once

#include <string>

#include "game/foundation/store/StoredValue.h"

namespace Quenbrook {

// The save game's values of the lucky wheel; the check-in's own live in the player store. The keys
// are the save game's format and never change.
namespace DailyValues {

using enum SaveMode;

// The day the spins below belong to, as the store keeps dates; a fresh install reads no day,
// which is an earlier day than today.
inline const StoredValue<std::string> LuckyWheelDay{"lunckywheelday", "", Save};
// Spins used that day: 0 free, 1 or 2 by video, 3 or more none left. The store may hold anything
// (a restored save), so the reader checks it.
inline const StoredValue<int> LuckyWheelState{"lunckywheelstate", 0, Save};

} // namespace DailyValues
} // namespace Quenbrook
