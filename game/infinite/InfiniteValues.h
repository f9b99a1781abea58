#pragma once

#include "game/foundation/store/StoredValue.h"

namespace Quenbrook::InfiniteValues {

// The best score of all endless games. Saved when it is written: a record is the one thing a
// game leaves behind, and a crash after the end panel must not take it.
inline const StoredValue<int> HighScore{"infinitemodehighscore", 0, SaveMode::Save, kCount};

} // namespace Quenbrook::InfiniteValues
