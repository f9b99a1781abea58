#pragma once

#include <string>
#include <vector>

#include "game/foundation/goods/TaskRewardItem.h"

namespace Quenbrook {

enum class TaskStatus : int {
    Begin = 0, // below its threshold
    Done = 1,  // reached, claimable
    Got = 2,   // claimed
};

// One tier of a task: the task's kind, the threshold of this tier and what claiming it pays.
struct Task {
    int ID = 0;
    std::string Desc;
    TaskStatus Status = TaskStatus::Begin;
    int Cost = 0;
    std::vector<TaskRewardItem> RewardList;
    int TextId = 0;
    // Set by the task button once it has shown this tier as reached.
    int SpecStatus = 0;

    // Names one tier among all tasks' tiers; extra tiers lie in 200000..299999.
    int OwnID() const { return ID * 1000 + Cost; }
    static bool IsExtraOwnID(int ownId) { return ownId >= 200000 && ownId <= 299999; }
    int GetTextId();
    // The localized description with the threshold in place of its " X".
    std::string GetDesc();
    bool IsExtra() const { return ID >= 200 && ID <= 299; }
    bool IsDone() const { return Status == TaskStatus::Done; }
    bool IsGot() const { return Status == TaskStatus::Got; }
    // The amount of one goods this tier pays, 0 when it pays none.
    int RewardCount(int goodsId) const;

    // "ID_Cost_Status".
    std::string ToCache() const;
    // This tier's status from a stored status text; a tier the text does not hold reads Begin,
    // and so does one whose status is not 0, 1 or 2 (with one log line).
    void LoadCache(const std::string& text);
};

} // namespace Quenbrook
