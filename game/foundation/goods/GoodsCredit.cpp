#include "game/foundation/goods/GoodsCredit.h"

#include <string>

#include "engine/core/Log.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/store/SaturatingAdd.h"
#include "game/foundation/text/LanguageManager.h"
#include "game/services/SdkManager.h"

namespace Quenbrook::GoodsCredit {

std::optional<PropType> CreditedProp(int goodsId, bool infiniteEnabled) {
    switch (goodsId) {
    case static_cast<int>(PropType::Time):
        return infiniteEnabled ? PropType::Time : PropType::Delete;
    case static_cast<int>(PropType::Hint):
        return PropType::Hint;
    case static_cast<int>(PropType::Delete):
        return PropType::Delete;
    default:
        return std::nullopt;
    }
}

bool Credit(DataManager& data, const GoodsInfo& goods, bool infiniteEnabled, bool diamondsAdded) {
    if (goods.GoodsId == static_cast<int>(PropType::Diamond)) {
        if (!diamondsAdded) {
            data.AddDiamond(goods.GoodsNum);
        }
        return true;
    }
    std::optional<PropType> prop = CreditedProp(goods.GoodsId, infiniteEnabled);
    if (!prop) {
        Log::Write("[GoodsCredit] no rule for goods " + std::to_string(goods.GoodsId));
        return false;
    }
    switch (*prop) {
    case PropType::Time:
        data.SetPropTime(SaturatingAdd(data.PropTime(), goods.GoodsNum));
        break;
    case PropType::Hint:
        data.SetPropHint(SaturatingAdd(data.PropHint(), goods.GoodsNum));
        break;
    default:
        data.SetPropDeleteAnswer(SaturatingAdd(data.PropDeleteAnswer(), goods.GoodsNum));
        break;
    }
    // The event names what was handed out, not the prop it landed in.
    SdkManager::instance->LogEvent("asset:add", std::to_string(goods.GoodsId), goods.GoodsNum);
    return true;
}

bool ActiveInfiniteEnabled() {
    const Country* bundle = LanguageManager::instance->GetCountryData();
    return bundle && bundle->InfiniteEnabled;
}

} // namespace Quenbrook::GoodsCredit
