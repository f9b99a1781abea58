#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/foundation/content/TaskConfigs.h"

namespace Quenbrook {
namespace {

using Json = nlohmann::json;

Json Shipped(const std::string& name) {
    std::ifstream in(std::string(QUEN_SOURCE_DIR) + "/content/config/" + name + ".json");
    return Json::parse(in);
}

std::vector<std::string> Faults(const Json& tasks, const Json& gifts) {
    std::vector<std::string> faults;
    auto parsedTasks = TaskConfigs::ParseTaskConfig(tasks, "config/TaskConfig.json");
    auto parsedGifts = TaskConfigs::ParseTaskGiftConfig(gifts, "config/TaskGiftConfig.json");
    faults = parsedTasks.Faults;
    faults.insert(faults.end(), parsedGifts.Faults.begin(), parsedGifts.Faults.end());
    for (const std::string& f : TaskConfigs::CheckTaskConfig(parsedTasks.Value, "config/TaskConfig.json")) {
        faults.push_back(f);
    }
    for (const std::string& f :
         TaskConfigs::CheckTaskGiftConfig(parsedGifts.Value, "config/TaskGiftConfig.json")) {
        faults.push_back(f);
    }
    return faults;
}

TEST(TaskConfigsTest, TheShippedTasksAndChestsKeepEveryRule) {
    EXPECT_TRUE(Faults(Shipped("TaskConfig"), Shipped("TaskGiftConfig")).empty());
}

TEST(TaskConfigsTest, EachBrokenRuleIsNamedWithItsFileAndEntry) {
    struct Case {
        const char* name;
        std::function<void(Json& tasks, Json& gifts)> breakIt;
        const char* fault;
    };
    const std::vector<Case> cases = {
        {"a missing kind", [](Json& t, Json&) { t["taskInfoList"].erase(6); },
         "config/TaskConfig.json: task 202 is missing"},
        {"two tiers", [](Json& t, Json&) { t["taskInfoList"][1]["taskRewardList"].erase(2); },
         "config/TaskConfig.json: task 102: a normal task needs 3 tiers, not 2"},
        {"tiers that do not rise",
         [](Json& t, Json&) { t["taskInfoList"][0]["taskRewardList"][1]["Cost"] = 3; },
         "config/TaskConfig.json: task 101 tier 1: threshold 3 does not rise above 3"},
        {"a tier without stars",
         [](Json& t, Json&) { t["taskInfoList"][3]["taskRewardList"][0]["taskRewardItemList"].erase(1); },
         "config/TaskConfig.json: task 104 tier 0: pays no stars"},
        {"a range that is empty",
         [](Json&, Json& g) { g["taskGiftList"][1]["taskRewardItemList"][0]["MaxCount"] = 30; },
         "config/TaskGiftConfig.json: gift level 2: goods 2001 draws from 30 up to 30: MaxCount must lie "
         "above Count"},
        {"goods twice in a chest",
         [](Json&, Json& g) {
             g["taskGiftList"][0]["taskRewardItemList"].push_back({{"ID", 1002}, {"Count", 1}});
         },
         "config/TaskGiftConfig.json: gift level 1: goods 1002 is in the chest twice"},
        {"a missing chest level", [](Json&, Json& g) { g["taskGiftList"].erase(4); },
         "config/TaskGiftConfig.json: gift level 5 is missing"},
        {"a count of the wrong type", [](Json& t, Json&) { t["taskInfoList"][0]["ID"] = "101"; },
         "config/TaskConfig.json: task entry 0: field \"ID\" is a string"},
    };
    for (const Case& c : cases) {
        Json tasks = Shipped("TaskConfig");
        Json gifts = Shipped("TaskGiftConfig");
        c.breakIt(tasks, gifts);
        std::vector<std::string> faults = Faults(tasks, gifts);
        bool found = false;
        for (const std::string& fault : faults) {
            found = found || fault.starts_with(c.fault);
        }
        EXPECT_TRUE(found) << c.name << ": " << (faults.empty() ? "no fault" : faults.front());
    }
}

} // namespace
} // namespace Quenbrook
