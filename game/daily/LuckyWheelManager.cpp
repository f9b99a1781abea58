#include "game/daily/LuckyWheelManager.h"

#include <algorithm>
#include <utility>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "game/daily/DailyValues.h"
#include "game/foundation/DataManager.h"

namespace Quenbrook {

LuckyWheelManager* LuckyWheelManager::instance = nullptr;

LuckyWheelManager::LuckyWheelManager(LuckyWheelConfig config) : m_config(std::move(config)) {
    instance = this;
}

LuckyWheelManager::~LuckyWheelManager() {
    if (instance == this) {
        instance = nullptr;
    }
}

void LuckyWheelManager::DailyReset() {
    StoredValues& values = DataManager::CreateIfMissing().Values();
    const std::string stored = values.Read(DailyValues::LuckyWheelDay);
    const std::string today = DataManager::DateText(Engine::Instance()->GetClock().Now());
    auto day = DataManager::ParseDate(stored);
    if (!stored.empty() && !day) {
        Log::Format("[LuckyWheel] lunckywheelday \"{}\" is not a date; the spins start anew", stored);
    }
    if (day && DataManager::DateText(*day) == today) {
        // A damaged count never locks the wheel for the rest of the day.
        if (const int used = values.Read(DailyValues::LuckyWheelState); used < 0) {
            Log::Format("[LuckyWheel] lunckywheelstate {} is below 0; reading 0", used);
            values.Write(DailyValues::LuckyWheelState, 0);
        }
        return;
    }
    values.Write(DailyValues::LuckyWheelDay, today);
    values.Write(DailyValues::LuckyWheelState, 0);
}

int LuckyWheelManager::SpinsUsed() const {
    return std::max(0, DataManager::CreateIfMissing().Values().Read(DailyValues::LuckyWheelState));
}

WheelState LuckyWheelManager::GetWheelState() const {
    return LuckyWheelRules::StateOf(SpinsUsed());
}

void LuckyWheelManager::SetWheelState(WheelState state) {
    StoredValues& values = DataManager::CreateIfMissing().Values();
    if (state == WheelState::Free) {
        values.Write(DailyValues::LuckyWheelState, 1);
    } else if (state == WheelState::Video) {
        values.Write(DailyValues::LuckyWheelState, SpinsUsed() + 1);
    }
}

std::vector<GoodsInfo> LuckyWheelManager::GetWheelGoodsInfos(WheelState /*state*/, int& chooseIndex) const {
    LuckyWheelRules::Draw draw = LuckyWheelRules::DrawSlots(m_config, Engine::Instance()->GetRandom());
    chooseIndex = draw.ChooseIndex;
    return draw.Slots;
}

} // namespace Quenbrook
