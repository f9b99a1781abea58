#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Quenbrook {

class AssetStore;

// One level of the tree: Faith is what completing it takes. Level carries the level's number.
struct FaithLevel {
    int Level = 0;
    int Faith = 0;
};

// A prop of the level-up gift box: a goods id (1001, 1002 or 1004) and how many.
struct FaithProp {
    int ID = 0;
    int Count = 0;
};

// The level-up gift box: one diamond amount and one prop, each picked with equal chance.
struct FaithBox {
    std::vector<int> RandomCoinList;
    std::vector<FaithProp> RandomPropList;
};

// A collectible card: Probit is its chance in percent once it is the first card not yet won.
struct FaithLuckyCard {
    int ID = 0;
    int Probit = 0;
    std::string Desc;
};

// One tier of a daily faith task: its threshold (minutes online, chapters or prop uses) and the
// faith it pays.
struct FaithConditional {
    int Condition = 0;
    int Reward = 0;
};

struct FaithTask {
    // The faith of sign-in days 1 to 7.
    std::vector<int> SignInList;
    // The one-time faith for logging in with the social network.
    int BindFacebook = 0;
    std::vector<FaithConditional> OnlineList;
    std::vector<FaithConditional> AccumulateChapterList;
    std::vector<FaithConditional> AccumulatePropList;
};

// The faith progression's shipped configuration, "FaithDataConfig".
struct FaithDataConfig {
    static constexpr const char* kAssetName = "FaithDataConfig";
    static constexpr const char* kFile = "config/FaithDataConfig.json";
    // The tree has views for this many levels.
    static constexpr int kLevelCount = 8;
    static constexpr int kSignInDays = 7;

    // Entry n-1 describes level n; the count is the top level.
    std::vector<FaithLevel> FaithLevelList;
    // Slots of the day's bubble list; the first PopNumFaith are level slots, the rest task slots.
    int PopNumMax = 0;
    int PopNumFaith = 0;
    int PopNumTask = 0;
    // The most faith one level slot holds.
    int PopFaithMax = 0;
    int PopFaithMin = 0;
    // The faith of one right answer in a level.
    int LevelFaithNum = 0;
    Quenbrook::FaithBox FaithBox;
    // The twelve collectible cards in the order they are won.
    std::vector<FaithLuckyCard> LuckyCardList;
    Quenbrook::FaithTask FaithTask;

    // The configuration when it keeps every rule the faith progression relies on; otherwise
    // nothing, with one fault a broken rule, each naming the file and the rule.
    static std::optional<FaithDataConfig> Parse(const nlohmann::json& json, std::vector<std::string>& faults);
    // The shipped asset, read by name; nothing (with one log line) when it is missing, is no JSON
    // or breaks a rule.
    static std::optional<FaithDataConfig> Load(AssetStore& assets);
};

} // namespace Quenbrook
