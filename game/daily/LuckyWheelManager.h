#pragma once

#include <vector>

#include "game/daily/DailyConfigs.h"
#include "game/daily/LuckyWheelRules.h"
#include "game/foundation/goods/GoodsInfo.h"
#include "game/ui/seams/HomeSeams.h"

namespace Quenbrook {

class DataManager;

// The wheel's rules and its day: one free spin and two by video each calendar day. It lives as
// long as the game and is asked by the home screen, whose every start runs the daily reset first.
class LuckyWheelManager {
public:
    static LuckyWheelManager* instance;

    explicit LuckyWheelManager(LuckyWheelConfig config);
    ~LuckyWheelManager();
    LuckyWheelManager(const LuckyWheelManager&) = delete;
    LuckyWheelManager& operator=(const LuckyWheelManager&) = delete;

    // A stored day other than today (or one that does not parse) gives back all three spins.
    void DailyReset();
    WheelState GetWheelState() const;
    // Free stores one spin used, Video one more, Over nothing.
    void SetWheelState(WheelState state);
    // The six slots and the winning one. The state does not change the draw.
    std::vector<GoodsInfo> GetWheelGoodsInfos(WheelState state, int& chooseIndex) const;

    const LuckyWheelConfig& Config() const { return m_config; }

private:
    int SpinsUsed() const;

    LuckyWheelConfig m_config;
};

} // namespace Quenbrook
