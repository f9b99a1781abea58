#pragma once

#include <string>

#include "game/foundation/store/StoredValue.h"

namespace Quenbrook::ProfileValues {

// The ids of the shared achievements, each followed by ",".
inline const StoredValue<std::string> CurrentShareData{"CurrentAmShareData", "", SaveMode::SaveAndMirror};

// Avatar n was unlocked (reached or paid for). Saved at once: a crash right after paying for it
// must not take the avatar back.
inline StoredValue<bool> AvatorIconUnlock(int avatar) {
    return {"avatoricon" + std::to_string(avatar) + "unlock", false, SaveMode::Save};
}

} // namespace Quenbrook::ProfileValues
