#pragma once

#include <string>

namespace Quenbrook {

// One reward of the task engine and the challenge ranks: a goods id (PropType, or 4001 for stars)
// and its amount, either exactly Count or drawn from [Count, MaxCount).
struct TaskRewardItem {
    int ID = 0;
    int Count = 0;
    int MaxCount = 0;
    bool Fixed = false;

    // "70" when fixed, "2-5" when drawn.
    std::string GetCountString() const {
        return Fixed ? std::to_string(Count) : std::to_string(Count) + "-" + std::to_string(MaxCount);
    }

    bool operator==(const TaskRewardItem&) const = default;
};

} // namespace Quenbrook
