#pragma once

#include "game/foundation/store/StoredValue.h"

namespace Quenbrook::ResourceValues {

// The version of the last cross-promotion configuration whose pictures were downloaded.
inline const StoredValue<int> SpreaderCfgVer{"SpreaderCfgVer", 0, SaveMode::Save};

} // namespace Quenbrook::ResourceValues
