#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/foundation/content/ContentParse.h"
#include "game/foundation/goods/TaskRewardItem.h"

namespace Quenbrook {

class AssetStore;

// One tier of a task: its threshold and what claiming it pays.
struct TaskReward {
    int Cost = 0;
    std::vector<TaskRewardItem> taskRewardItemList;
};

// One task kind and its tiers in order (the extra task uses the first only).
struct TaskInfo {
    int ID = 0;
    std::string Desc;
    std::vector<TaskReward> taskRewardList;
};

struct TaskConfig {
    std::vector<TaskInfo> taskInfoList;
};

// One level of the gift chest: the stars that reach it from the level below and what the chest
// holds at this level.
struct TaskGiftInfo {
    int Level = 0;
    int Star = 0;
    std::vector<TaskRewardItem> taskRewardItemList;
};

struct TaskGiftConfig {
    std::vector<TaskGiftInfo> taskGiftList;
};

namespace TaskConfigs {

inline constexpr const char* kTaskConfig = "TaskConfig";
inline constexpr const char* kTaskGiftConfig = "TaskGiftConfig";
inline constexpr int kNormalTiers = 3;
inline constexpr int kGiftLevels = 5;

// The records that read, and one fault a record that does not.
Parsed<TaskConfig> ParseTaskConfig(const nlohmann::json& json, const std::string& file);
Parsed<TaskGiftConfig> ParseTaskGiftConfig(const nlohmann::json& json, const std::string& file);

// The rules the task chain needs from its content, one line a broken rule naming the file, the
// entry and the rule: every kind 101..105 and 201..204 once, three rising tiers for each normal
// kind and at least one for an extra kind, stars in every tier (a claim ends with its star
// flight), every chest level 1..5 once with a positive star count, amounts above 0, a drawn range
// whose MaxCount lies above Count, and no goods twice in one chest.
std::vector<std::string> CheckTaskConfig(const TaskConfig& config, const std::string& file);
std::vector<std::string> CheckTaskGiftConfig(const TaskGiftConfig& config, const std::string& file);

// Both assets, read and checked; null (with one log line a fault) when either is missing or
// breaks a rule: the chain is not run with holes.
struct Loaded {
    TaskConfig tasks;
    TaskGiftConfig gifts;
};
std::shared_ptr<const Loaded> Load(AssetStore& assets);

} // namespace TaskConfigs
} // namespace Quenbrook
