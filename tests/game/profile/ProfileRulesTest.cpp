#include <fstream>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Random.h"
#include "game/foundation/text/TextOf.h"
#include "game/profile/Achievements.h"
#include "game/profile/AvatarRules.h"
#include "game/profile/NameDice.h"
#include "game/profile/NickName.h"
#include "game/profile/PlayerIconConfig.h"
#include "game/profile/ProfileScene.h"

namespace Quenbrook {
namespace {

using Json = nlohmann::json;

TEST(AchievementRulesTest, ScoreAndReachedAchievement) {
    EXPECT_EQ(Achievements::ProgressScore(1, 1, 0), 0);
    EXPECT_EQ(Achievements::ProgressScore(4, 3, 2), 44);
    struct Case {
        int score;
        int id;
    };
    for (const Case& c : {Case{-3, 0}, Case{0, 0}, Case{49, 0}, Case{50, 1}, Case{349, 3}, Case{1999, 8},
                          Case{2000, 9}, Case{90000, 9}}) {
        EXPECT_EQ(Achievements::CurrentID(c.score), c.id) << c.score;
    }
}

TEST(AchievementRulesTest, TilesShowProgressOnlyOnTheNextOne) {
    struct Case {
        int id;
        int currentId;
        int score;
        bool reached;
        float fill;
        std::string text;
    };
    for (const Case& c : {Case{1, 0, 49, false, 0.98f, "49/50"}, Case{2, 0, 49, false, 0.0f, "100"},
                          Case{9, 0, 49, false, 0.0f, "2000"}, Case{1, 1, 60, true, 1.0f, "50"},
                          Case{2, 1, 60, false, 0.6f, "60/100"}, Case{9, 9, 2400, true, 1.0f, "2000"},
                          Case{1, 0, -4, false, 0.0f, "0/50"}}) {
        const Achievements::TileView view = Achievements::ViewOf(c.id, c.currentId, c.score);
        EXPECT_EQ(view.Reached, c.reached) << c.id << "@" << c.score;
        EXPECT_NEAR(view.Fill, c.fill, 1e-4) << c.id << "@" << c.score;
        EXPECT_EQ(view.ScoreText, c.text) << c.id << "@" << c.score;
    }
}

TEST(AvatarRulesTest, TileLayoutOverTheAvatarCases) {
    const PlayerIconInfo chapterOnly{4, 5, 0};
    const PlayerIconInfo chapterAndPrice{7, 3, 200};
    const PlayerIconInfo priceOnly{5, 0, 300};
    struct Case {
        const char* name;
        AvatarRules::TileFacts facts;
        bool shown, unlocked, store, lock;
        int chapterPart, diamondPart;
    };
    const Case cases[] = {
        {"first is free", {1, false, false, false, false, 1, std::nullopt}, true, true, false, false, 0, 0},
        {"second hidden before the check-in",
         {2, false, false, false, false, 1, std::nullopt},
         false,
         true,
         false,
         false,
         0,
         0},
        {"second after the check-in",
         {2, false, false, true, false, 1, std::nullopt},
         true,
         true,
         false,
         false,
         0,
         0},
        {"challenge shows all open",
         {9, false, true, false, false, 1, priceOnly},
         true,
         true,
         false,
         false,
         0,
         0},
        {"stored unlock", {5, false, false, false, true, 1, chapterOnly}, true, true, false, false, 0, 0},
        {"selected is marked open",
         {5, true, false, false, false, 1, chapterOnly},
         true,
         true,
         true,
         false,
         0,
         0},
        {"chapter 6 opens a chapter-5 avatar",
         {5, false, false, false, false, 6, chapterOnly},
         true,
         true,
         true,
         false,
         0,
         0},
        {"chapter 5 still shows it locked",
         {5, false, false, false, false, 5, chapterOnly},
         true,
         false,
         false,
         true,
         5,
         0},
        {"chapter and price",
         {8, false, false, false, false, 9, chapterAndPrice},
         true,
         false,
         false,
         true,
         3,
         200},
        {"price only", {6, false, false, false, false, 9, priceOnly}, true, false, false, true, 0, 300},
        {"no record stays locked",
         {6, false, false, false, false, 9, std::nullopt},
         true,
         false,
         false,
         true,
         0,
         0},
    };
    for (const Case& c : cases) {
        const AvatarRules::TileState state = AvatarRules::Layout(c.facts);
        EXPECT_EQ(state.Shown, c.shown) << c.name;
        EXPECT_EQ(state.Unlocked, c.unlocked) << c.name;
        EXPECT_EQ(state.StoreUnlock, c.store) << c.name;
        EXPECT_EQ(state.ShowLock, c.lock) << c.name;
        EXPECT_EQ(state.ChapterPart, c.chapterPart) << c.name;
        EXPECT_EQ(state.DiamondPart, c.diamondPart) << c.name;
    }
}

TEST(AvatarRulesTest, ConfirmingALockedAvatar) {
    using AvatarRules::UnlockResult;
    const PlayerIconInfo chapterOnly{4, 5, 0};
    const PlayerIconInfo chapterAndPrice{7, 3, 200};
    struct Case {
        const char* name;
        bool unlocked;
        std::optional<PlayerIconInfo> info;
        int chapter, diamonds;
        UnlockResult result;
        int price, needChapter;
    };
    const Case cases[] = {
        {"already open", true, chapterOnly, 1, 0, UnlockResult::Open, 0, 0},
        {"its own chapter opens it free", false, chapterOnly, 5, 0, UnlockResult::Open, 0, 0},
        {"chapter 4 names chapter 5", false, chapterOnly, 4, 9999, UnlockResult::ChapterTooLow, 0, 5},
        {"150 diamonds are too few", false, chapterAndPrice, 4, 150, UnlockResult::TooFewDiamonds, 0, 0},
        {"250 diamonds pay 200", false, chapterAndPrice, 4, 250, UnlockResult::Open, 200, 0},
        {"exact price", false, chapterAndPrice, 3, 200, UnlockResult::Open, 200, 0},
        {"no record cannot be bought", false, std::nullopt, 40, 99999, UnlockResult::TooFewDiamonds, 0, 0},
    };
    for (const Case& c : cases) {
        const AvatarRules::UnlockDecision decision =
            AvatarRules::Decide(c.unlocked, c.info, c.chapter, c.diamonds);
        EXPECT_EQ(decision.Result, c.result) << c.name;
        EXPECT_EQ(decision.Price, c.price) << c.name;
        EXPECT_EQ(decision.NeedChapter, c.needChapter) << c.name;
    }
}

TEST(NickNameTest, TrimsAndCutsWholeCharacters) {
    struct Case {
        std::string typed, stored;
    };
    for (const Case& c : {Case{"  Ana  ", "Ana"}, Case{"   ", ""}, Case{"", ""},
                          Case{"ÁngelÁngelÁngelÁngel", "ÁngelÁngelÁngelÁ"}, Case{"a\"b\\c", "a\"b\\c"},
                          Case{"Juan 🙂", "Juan 🙂"}, Case{"abcdefghijklmno xyz", "abcdefghijklmno"}}) {
        EXPECT_EQ(NickName::Normalise(c.typed), c.stored) << c.typed;
    }
}

TEST(NameDiceTest, NeverTheSameFaceTwiceAndNamesAlternate) {
    Random random(7);
    NameDice dice;
    dice.Reset(random);
    const std::vector<std::string> boys{"Pablo", "Juan"};
    const std::vector<std::string> girls{"Ana", "Marta"};
    int last = dice.Face();
    for (int roll = 0; roll < 200; ++roll) {
        const NameDice::Roll next = dice.Next(random, boys, girls);
        EXPECT_NE(next.Face, last);
        EXPECT_GE(next.Face, 1);
        EXPECT_LE(next.Face, NameDice::kFaces);
        const auto& expected = roll % 2 == 0 ? boys : girls;
        EXPECT_NE(std::find(expected.begin(), expected.end(), next.Name), expected.end()) << roll;
        last = next.Face;
    }
    EXPECT_EQ(dice.Next(random, {}, girls).Name, "");
}

TEST(PlayerIconConfigTest, TheShippedConfigAndBrokenOnes) {
    std::ifstream in(std::string(QUEN_SOURCE_DIR) + "/content/config/Assets/PlayerIconConfig.json");
    const Json shipped = Json::parse(in);
    const auto parsed = PlayerIconConfigs::Parse(shipped);
    ASSERT_TRUE(parsed.Config) << parsed.Fault;
    EXPECT_EQ(parsed.Config->ForAvatar(8)->Chapter, 3);
    EXPECT_EQ(parsed.Config->ForAvatar(8)->Diamond, 200);
    EXPECT_EQ(parsed.Config->ForAvatar(12)->Diamond, 800);

    auto broken = [&](auto edit) {
        Json json = shipped;
        edit(json["PlayerIcons"]);
        return PlayerIconConfigs::Parse(json).Config.has_value();
    };
    EXPECT_FALSE(broken([](Json& list) { list.erase(list.begin()); }));
    EXPECT_FALSE(broken([](Json& list) { list[1]["Id"] = 2; }));
    EXPECT_FALSE(broken([](Json& list) { list[0]["Diamond"] = -1; }));
    EXPECT_FALSE(broken([](Json& list) { list[0]["Chapter"] = "3"; }));
    EXPECT_FALSE(broken([](Json& list) { list.push_back({{"Id", 12}, {"Chapter", 0}, {"Diamond", 0}}); }));
    EXPECT_FALSE(PlayerIconConfigs::Parse(Json::array()).Config);
}

TEST(ProfileSceneTest, NumbersGoIntoEveryBlankX) {
    EXPECT_EQ(WithNumber("Capítulo X", 5), "Capítulo 5");
    EXPECT_EQ(WithNumber("Pasa X y X", 12), "Pasa 12 y 12");
    EXPECT_EQ(WithNumber("Sin marca", 3), "Sin marca");
}

} // namespace
} // namespace Quenbrook
