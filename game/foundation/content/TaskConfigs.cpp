#include "game/foundation/content/TaskConfigs.h"

#include <algorithm>
#include <set>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetStore.h"
#include "engine/assets/JsonFields.h"
#include "engine/core/Log.h"
#include "game/foundation/content/PropType.h"

namespace Quenbrook::TaskConfigs {

namespace {

using Json = nlohmann::json;

// The list under `name` of a record; a fault when it is missing or not a list.
const Json* ListField(JsonFields& fields, const char* name) {
    const Json* list = fields.Field(name);
    if (list && !list->is_array()) {
        fields.WrongType(name, "a list", *list);
        return nullptr;
    }
    return list;
}

std::vector<TaskRewardItem> ParseItems(JsonFields& owner, const Json& list, const std::string& label) {
    std::vector<TaskRewardItem> items;
    for (size_t i = 0; i < list.size(); ++i) {
        JsonFields fields(list[i], fmt::format("{} item {}", label, i), JsonFields::Missing::Fault);
        TaskRewardItem item;
        if (fields.IsObject()) {
            fields.Int("ID", item.ID);
            fields.Int("Count", item.Count);
            // A fixed amount needs no upper bound.
            JsonFields optional(list[i], fmt::format("{} item {}", label, i));
            optional.Int("MaxCount", item.MaxCount);
            optional.Bool("Fixed", item.Fixed);
            for (const std::string& fault : optional.Faults()) {
                owner.Fault(fault);
            }
        }
        for (const std::string& fault : fields.Faults()) {
            owner.Fault(fault);
        }
        items.push_back(item);
    }
    return items;
}

template <typename T> void Absorb(Parsed<T>& parsed, const JsonFields& fields) {
    parsed.Faults.insert(parsed.Faults.end(), fields.Faults().begin(), fields.Faults().end());
}

bool IsKnownGoods(int id) {
    return id == static_cast<int>(PropType::Time) || id == static_cast<int>(PropType::Hint) ||
           id == static_cast<int>(PropType::Diamond) || id == TaskRewardItem::kStarGoodsId;
}

void CheckItem(std::vector<std::string>& faults, const std::string& label, const TaskRewardItem& item) {
    if (!IsKnownGoods(item.ID)) {
        faults.push_back(
            fmt::format("{}: goods {} is not extra time, hint, diamonds or stars", label, item.ID));
    }
    if (item.Count <= 0) {
        faults.push_back(
            fmt::format("{}: goods {} pays {}, not a positive amount", label, item.ID, item.Count));
    }
    if (!item.Fixed && item.MaxCount <= item.Count) {
        faults.push_back(fmt::format("{}: goods {} draws from {} up to {}: MaxCount must lie above Count",
                                     label, item.ID, item.Count, item.MaxCount));
    }
}

} // namespace

Parsed<TaskConfig> ParseTaskConfig(const Json& json, const std::string& file) {
    Parsed<TaskConfig> parsed;
    JsonFields root(json, file, JsonFields::Missing::Fault);
    if (!root.IsObject()) {
        Absorb(parsed, root);
        return parsed;
    }
    const Json* list = ListField(root, "taskInfoList");
    for (size_t i = 0; list && i < list->size(); ++i) {
        JsonFields fields((*list)[i], fmt::format("{}: task entry {}", file, i), JsonFields::Missing::Fault);
        TaskInfo info;
        if (fields.IsObject()) {
            fields.Int("ID", info.ID);
            // The description is the content's note; the dialog shows the localized text.
            JsonFields optional((*list)[i], fmt::format("{}: task entry {}", file, i));
            optional.String("Desc", info.Desc);
            for (const std::string& fault : optional.Faults()) {
                fields.Fault(fault);
            }
            std::string label = fmt::format("{}: task {}", file, info.ID);
            if (const Json* tiers = ListField(fields, "taskRewardList")) {
                for (size_t t = 0; t < tiers->size(); ++t) {
                    std::string tierLabel = fmt::format("{} tier {}", label, t);
                    JsonFields tierFields((*tiers)[t], tierLabel, JsonFields::Missing::Fault);
                    TaskReward tier;
                    if (tierFields.IsObject()) {
                        tierFields.Int("Cost", tier.Cost);
                        if (const Json* items = ListField(tierFields, "taskRewardItemList")) {
                            tier.taskRewardItemList = ParseItems(tierFields, *items, tierLabel);
                        }
                    }
                    for (const std::string& fault : tierFields.Faults()) {
                        fields.Fault(fault);
                    }
                    info.taskRewardList.push_back(std::move(tier));
                }
            }
        }
        Absorb(parsed, fields);
        parsed.Value.taskInfoList.push_back(std::move(info));
    }
    Absorb(parsed, root);
    return parsed;
}

Parsed<TaskGiftConfig> ParseTaskGiftConfig(const Json& json, const std::string& file) {
    Parsed<TaskGiftConfig> parsed;
    JsonFields root(json, file, JsonFields::Missing::Fault);
    if (!root.IsObject()) {
        Absorb(parsed, root);
        return parsed;
    }
    const Json* list = ListField(root, "taskGiftList");
    for (size_t i = 0; list && i < list->size(); ++i) {
        JsonFields fields((*list)[i], fmt::format("{}: gift entry {}", file, i), JsonFields::Missing::Fault);
        TaskGiftInfo gift;
        if (fields.IsObject()) {
            fields.Int("Level", gift.Level);
            fields.Int("Star", gift.Star);
            if (const Json* items = ListField(fields, "taskRewardItemList")) {
                gift.taskRewardItemList =
                    ParseItems(fields, *items, fmt::format("{}: gift level {}", file, gift.Level));
            }
        }
        Absorb(parsed, fields);
        parsed.Value.taskGiftList.push_back(std::move(gift));
    }
    Absorb(parsed, root);
    return parsed;
}

std::vector<std::string> CheckTaskConfig(const TaskConfig& config, const std::string& file) {
    std::vector<std::string> faults;
    std::set<int> seen;
    for (const TaskInfo& info : config.taskInfoList) {
        std::string label = fmt::format("{}: task {}", file, info.ID);
        bool normal = info.ID >= 101 && info.ID <= 105;
        bool extra = info.ID >= 201 && info.ID <= 204;
        if (!normal && !extra) {
            faults.push_back(label + ": not a task kind (101..105, 201..204)");
            continue;
        }
        if (!seen.insert(info.ID).second) {
            faults.push_back(label + ": the kind is listed twice");
        }
        if (normal && static_cast<int>(info.taskRewardList.size()) != kNormalTiers) {
            faults.push_back(fmt::format("{}: a normal task needs {} tiers, not {}", label, kNormalTiers,
                                         info.taskRewardList.size()));
        }
        if (extra && info.taskRewardList.empty()) {
            faults.push_back(label + ": an extra task needs a tier");
        }
        int previous = 0;
        for (size_t t = 0; t < info.taskRewardList.size(); ++t) {
            const TaskReward& tier = info.taskRewardList[t];
            std::string tierLabel = fmt::format("{} tier {}", label, t);
            if (tier.Cost <= previous) {
                faults.push_back(
                    fmt::format("{}: threshold {} does not rise above {}", tierLabel, tier.Cost, previous));
            }
            previous = std::max(previous, tier.Cost);
            bool stars = false;
            for (const TaskRewardItem& item : tier.taskRewardItemList) {
                CheckItem(faults, tierLabel, item);
                stars = stars || item.ID == TaskRewardItem::kStarGoodsId;
            }
            if (!stars) {
                faults.push_back(tierLabel + ": pays no stars (a claim ends with its star flight)");
            }
        }
    }
    for (int kind : {101, 102, 103, 104, 105, 201, 202, 203, 204}) {
        if (!seen.contains(kind)) {
            faults.push_back(fmt::format("{}: task {} is missing", file, kind));
        }
    }
    return faults;
}

std::vector<std::string> CheckTaskGiftConfig(const TaskGiftConfig& config, const std::string& file) {
    std::vector<std::string> faults;
    std::set<int> seen;
    for (const TaskGiftInfo& gift : config.taskGiftList) {
        std::string label = fmt::format("{}: gift level {}", file, gift.Level);
        if (gift.Level < 1 || gift.Level > kGiftLevels) {
            faults.push_back(fmt::format("{}: not a level 1..{}", label, kGiftLevels));
            continue;
        }
        if (!seen.insert(gift.Level).second) {
            faults.push_back(label + ": the level is listed twice");
        }
        if (gift.Star <= 0) {
            faults.push_back(fmt::format("{}: needs {} stars, not a positive number", label, gift.Star));
        }
        if (gift.taskRewardItemList.empty()) {
            faults.push_back(label + ": the chest holds nothing");
        }
        std::set<int> goods;
        for (const TaskRewardItem& item : gift.taskRewardItemList) {
            CheckItem(faults, label, item);
            if (item.ID == TaskRewardItem::kStarGoodsId) {
                faults.push_back(label + ": a chest holds no stars");
            }
            if (!goods.insert(item.ID).second) {
                faults.push_back(fmt::format("{}: goods {} is in the chest twice", label, item.ID));
            }
        }
    }
    for (int level = 1; level <= kGiftLevels; ++level) {
        if (!seen.contains(level)) {
            faults.push_back(fmt::format("{}: gift level {} is missing", file, level));
        }
    }
    return faults;
}

std::shared_ptr<const Loaded> Load(AssetStore& assets) {
    const std::string taskFile = fmt::format("config/{}.json", kTaskConfig);
    const std::string giftFile = fmt::format("config/{}.json", kTaskGiftConfig);
    const Json* tasks = assets.LoadConfig(kTaskConfig);
    const Json* gifts = assets.LoadConfig(kTaskGiftConfig);
    if (!tasks || !gifts) {
        Log::Write("[TaskManager log] the task or gift configuration is missing: the daily tasks are off");
        return nullptr;
    }
    Parsed<TaskConfig> taskConfig = ParseTaskConfig(*tasks, taskFile);
    Parsed<TaskGiftConfig> giftConfig = ParseTaskGiftConfig(*gifts, giftFile);
    std::vector<std::string> faults = taskConfig.Faults;
    faults.insert(faults.end(), giftConfig.Faults.begin(), giftConfig.Faults.end());
    if (faults.empty()) {
        faults = CheckTaskConfig(taskConfig.Value, taskFile);
        std::vector<std::string> giftFaults = CheckTaskGiftConfig(giftConfig.Value, giftFile);
        faults.insert(faults.end(), giftFaults.begin(), giftFaults.end());
    }
    if (!faults.empty()) {
        Log::Write("[TaskManager log] the task configuration is refused, the daily tasks are off: " +
                   faults.front());
        return nullptr;
    }
    auto loaded = std::make_shared<Loaded>();
    loaded->tasks = std::move(taskConfig.Value);
    loaded->gifts = std::move(giftConfig.Value);
    return loaded;
}

} // namespace Quenbrook::TaskConfigs
