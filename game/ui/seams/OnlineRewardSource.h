#pragma once

#include <vector>

namespace Quenbrook {

// One goods entry an online reward pays.
struct OnlineRewardGoods {
    int GoodsId = 0;
    int GoodsNum = 0;
};

// What the prop bar's gift button needs of the online-time rewards. The rewards' own work
// registers it with the game's Features; without one the button stays hidden.
class IOnlineRewardSource {
public:
    virtual ~IOnlineRewardSource() = default;
    // The day's last reward has been collected already.
    virtual bool LastRewardCollected() const = 0;
    virtual bool CurrentCanReward() const = 0;
    // Seconds played today.
    virtual int OnlineTime() const = 0;
    // The OnlineTime threshold of every reward, ascending.
    virtual std::vector<int> RewardTimes() const = 0;
    // Collects the ready reward, pays its goods and returns them.
    virtual std::vector<OnlineRewardGoods> Collect() = 0;
};

} // namespace Quenbrook
