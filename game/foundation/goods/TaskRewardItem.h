#pragma once

#include <string>

namespace Quenbrook {

// One goods of a task tier, a gift chest or a challenge rank: a goods id (a PropType id, or 4001
// for stars) and its amount, fixed or drawn from [Count, MaxCount).
struct TaskRewardItem {
    static constexpr int kStarGoodsId = 4001;

    int ID = 0;
    int Count = 0;
    int MaxCount = 0;
    bool Fixed = true;

    // "20" for a fixed amount, "30-49" for a drawn one (the upper bound the draw never reaches).
    std::string GetCountString() const {
        return Fixed ? std::to_string(Count) : std::to_string(Count) + "-" + std::to_string(MaxCount);
    }

    bool operator==(const TaskRewardItem&) const = default;
};

} // namespace Quenbrook
