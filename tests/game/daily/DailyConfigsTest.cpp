#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetStore.h"
#include "game/daily/DailyConfigs.h"
#include "game/daily/DailyContentCheck.h"

namespace Quenbrook {
namespace {

using Json = nlohmann::json;

Json Shipped(const std::string& name) {
    std::ifstream in(AssetStore::DefaultShippedDir() / "config" / (name + ".json"));
    return Json::parse(in);
}

TEST(DailyConfigs, TheShippedContentPasses) {
    std::map<std::string, Json> configs = {{"DialyRewardConfig", Shipped("DialyRewardConfig")},
                                           {"LuckyWheelConfig", Shipped("LuckyWheelConfig")},
                                           {"GameSettings", Shipped("GameSettings")}};
    std::vector<std::string> faults;
    CheckDailyContent(configs, faults);
    EXPECT_TRUE(faults.empty()) << faults.front();
    Parsed<DialyRewardConfig> calendar = ParseDialyRewardConfig(configs["DialyRewardConfig"], "c");
    EXPECT_EQ(calendar.Value.DiamondArray, (std::array<int, 7>{30, 50, 60, 150, 80, 100, 250}));
}

TEST(DailyConfigs, EachBrokenRuleIsNamed) {
    struct Case {
        const char* asset;
        const char* pointer;
        Json value;
        const char* named;
    };
    const Case cases[] = {
        {"DialyRewardConfig", "/DiamondArray", Json::array({30, 50, 60, 150, 80, 100}), "DiamondArray"},
        {"DialyRewardConfig", "/DiamondArray/2", 0, "not a positive amount"},
        {"LuckyWheelConfig", "/RewardsChance", Json::array({100, 300, 350, 400, 500, 599}), "ending at 600"},
        {"LuckyWheelConfig", "/RewardsChance", Json::array({100, 300, 300, 400, 500, 600}), "rising"},
        {"LuckyWheelConfig", "/LuckyWheelRewards/0/GoodsMaxCount", 2, "not above"},
        {"LuckyWheelConfig", "/LuckyWheelRewards/1/GoodsId", 1004, "goods 1004"},
        {"LuckyWheelConfig", "/LuckyWheelRewards/2/GoodsCount", "200", "GoodsCount"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        std::map<std::string, Json> configs = {{"DialyRewardConfig", Shipped("DialyRewardConfig")},
                                               {"LuckyWheelConfig", Shipped("LuckyWheelConfig")}};
        configs[c.asset][Json::json_pointer(c.pointer)] = c.value;
        std::vector<std::string> faults;
        CheckDailyContent(configs, faults);
        ASSERT_EQ(faults.size(), 1u);
        EXPECT_NE(faults[0].find(c.named), std::string::npos) << faults[0];
    }
}

TEST(DailyConfigs, ABrokenChanceTableFallsBackToTheStartingOneButBrokenRewardsHideTheWheel) {
    Json wheel = Shipped("LuckyWheelConfig");
    wheel["RewardsChance"] = Json::array({600, 500, 400, 300, 200, 100});
    Parsed<LuckyWheelConfig> parsed = ParseLuckyWheelConfig(wheel, "w");
    EXPECT_FALSE(parsed.Ok());
    EXPECT_EQ(parsed.Value.RewardsChance, LuckyWheelConfig::kStartingChances);
    EXPECT_EQ(parsed.Value.LuckyWheelRewards.size(), 6u);
}

} // namespace
} // namespace Quenbrook
