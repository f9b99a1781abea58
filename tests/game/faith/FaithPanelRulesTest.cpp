#include "game/faith/panel/FaithPanelRules.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"

namespace Quenbrook {
namespace {

using FaithPanelRules::TreeView;

TEST(FaithPanelRules, TreeLevelsShareTheirBubbleLayoutsTwoByTwo) {
    const std::vector<std::pair<int, int>> cases = {{1, 0}, {2, 0}, {3, 1}, {4, 1}, {5, 2},
                                                    {6, 2}, {7, 3}, {8, 3}, {9, 3}, {0, 0}};
    for (auto [level, band] : cases) {
        EXPECT_EQ(FaithPanelRules::BubbleBand(level), band) << "level " << level;
    }
}

TEST(FaithPanelRules, TheTreeShowsItsPictureItsAnimationOrTheCardItBears) {
    struct Case {
        int level;
        bool full;
        int card;
        TreeView view;
    };
    const std::vector<Case> cases = {
        {1, false, 0, {.Picture = 0}},
        {5, false, 0, {.Picture = 4}},
        {6, false, 0, {.Spine = 0}},
        {7, false, 0, {.Spine = 1}},
        {8, false, 5001, {.Spine = 1}},
        {8, true, 6001, {.Spine = 6}},
        {8, true, 6002, {.Spine = 7}},
        {8, true, 6003, {.Spine = 8}},
        {8, true, 5001, {.Spine = 2, .Reveal = 0}},
        {8, true, 5006, {.Spine = 3, .Reveal = 1}},
        {8, true, 5008, {.Spine = 4, .Reveal = 2}},
        {8, true, 5012, {.Spine = 5, .Reveal = 3}},
        // An id that is neither a card nor a token shows the first series.
        {8, true, 4242, {.Spine = 2, .Reveal = 0}},
        {9, false, 5010, {.Spine = 5, .Reveal = 3}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FaithPanelRules::TreeViewFor(c.level, c.full, c.card), c.view)
            << "level " << c.level << " full " << c.full << " card " << c.card;
    }
}

TEST(FaithPanelRules, CardsBelongToTheirSeriesOfThree) {
    const std::vector<std::pair<int, int>> cases = {{5001, 0}, {5003, 0}, {5004, 1}, {5006, 1},
                                                    {5007, 2}, {5009, 2}, {5010, 3}, {5012, 3},
                                                    {5000, 0}, {5013, 0}, {6001, 0}};
    for (auto [card, series] : cases) {
        EXPECT_EQ(FaithPanelRules::CardSeries(card), series) << card;
    }
}

TEST(FaithPanelRules, FlyingFaithLandsOnTheSpotsOfItsLevel) {
    Random random(3);
    int cursor = 0;
    std::set<int> levelOne;
    std::set<int> levelTwo;
    for (int i = 0; i < 40; ++i) {
        levelOne.insert(FaithPanelRules::PickTarget(1, 6, cursor, random));
        levelTwo.insert(FaithPanelRules::PickTarget(2, 6, cursor, random));
    }
    EXPECT_EQ(levelOne, (std::set<int>{0, 1}));
    EXPECT_EQ(levelTwo, (std::set<int>{2, 3}));
    // From level 3 on the cursor walks the spots and wraps.
    cursor = 4;
    std::vector<int> walked;
    for (int i = 0; i < 4; ++i) {
        walked.push_back(FaithPanelRules::PickTarget(3, 6, cursor, random));
    }
    EXPECT_EQ(walked, (std::vector<int>{4, 5, 0, 1}));
    EXPECT_EQ(FaithPanelRules::PickTarget(3, 0, cursor, random), -1);
}

TEST(FaithPanelRules, EveryXOfATaskTextBecomesItsCondition) {
    const std::vector<std::tuple<std::string, int, std::string>> cases = {
        {"Juega X minutos en total", 15, "Juega 15 minutos en total"},
        {"X de X", 3, "3 de 3"},
        {"Sin condición", 5, "Sin condición"},
        {"X", 10, "10"},
        {"", 1, ""},
    };
    for (const auto& [text, condition, shown] : cases) {
        EXPECT_EQ(FaithPanelRules::FillCondition(text, condition), shown) << text;
    }
}

} // namespace
} // namespace Quenbrook
