#pragma once

#include <optional>

#include "game/foundation/content/PropType.h"
#include "game/foundation/goods/GoodsInfo.h"

namespace Quenbrook {

class DataManager;

// The one rule by which every reward path pays goods into the player store.
namespace GoodsCredit {

// The prop a goods id is credited to. Extra time only exists where the language runs the
// infinite mode; elsewhere it pays delete props. None for diamonds and for unknown ids.
std::optional<PropType> CreditedProp(int goodsId, bool infiniteEnabled);

// Pays one entry: a prop to its stored count with an "asset:add" event, diamonds through
// AddDiamond unless the caller has paid them already. False, with a log line, for an id the rule
// does not know; nothing is paid then.
bool Credit(DataManager& data, const GoodsInfo& goods, bool infiniteEnabled, bool diamondsAdded = false);

// Whether the active language's bundle runs the infinite mode (false without a bundle).
bool ActiveInfiniteEnabled();

} // namespace GoodsCredit
} // namespace Quenbrook
