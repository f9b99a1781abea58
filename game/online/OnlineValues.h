#pragma once

#include <string>

#include "game/foundation/store/StoredValue.h"

namespace Quenbrook {

// The save game's values of the online-time rewards: the keys are the save game's format and never
// change.
namespace OnlineValues {

using enum SaveMode;

// The day the count belongs to, as the store keeps dates; a fresh install reads no day, which is
// another day than today.
inline const StoredValue<std::string> OnlineTimeDay{"onlinetimeday", "", Save};
// Seconds played that day, kept every second while counting.
inline const StoredValue<int> OnlineTimeCount{"onlinetimecount", 0, Save, kCount};

// 1 once tier `index` was collected that day. Saved together with the goods it paid.
inline StoredValue<bool> CollectState(int index) {
    return {"onlinereward" + std::to_string(index) + "collectstate", false, Save};
}

} // namespace OnlineValues
} // namespace Quenbrook
