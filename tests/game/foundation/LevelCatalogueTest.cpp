/*
 * Checks how a catalogue answers lookups over a question list and two picture lists that the
 * caller hands to it. Each test builds its own catalogue, asks first with nothing set to pin down
 * the empty answers, then installs data and asks again. A missing record is nullptr, while a
 * missing picture or level number is std::nullopt.
 */
#include "game/foundation/content/LevelCatalogue.h"

#include <gtest/gtest.h>

namespace Quenbrook {
namespace {

LevelItem Item(int id, int chapter, int level, int order) {
    LevelItem item;
    item.ID = id;
    item.Chapter = chapter;
    item.Level = level;
    item.Order = order;
    item.Tips = "q" + std::to_string(id);
    return item;
}

std::shared_ptr<const LevelConfig> List(std::vector<LevelItem> items) {
    return std::make_shared<const LevelConfig>(LevelConfig{std::move(items)});
}

TEST(LevelCatalogue, LooksUpQuestionsByPositionAndIdFirstMatchWins) {
    LevelCatalogue catalogue;
    EXPECT_EQ(catalogue.GetLevelData(1, 1, 1), nullptr) << "no list yet";
    EXPECT_EQ(catalogue.GetLevelData(0), nullptr);
    EXPECT_EQ(catalogue.MaxChapter(), 0);

    LevelItem duplicate = Item(99, 1, 1, 1);
    // Id 99 repeats position (1, 1, 1) behind id 0, and id 6 appears twice with different orders,
    // so both lookups have a duplicate to settle. Id 0 is a real record and must not be taken for
    // "not found".
    catalogue.SetLevelAsset(List({Item(0, 1, 1, 1), Item(1, 1, 1, 2), Item(2, 1, 1, 3), duplicate,
                                  Item(3, 1, 2, 1), Item(6, 2, 1, 1), Item(6, 2, 1, 2)}));
    ASSERT_NE(catalogue.GetLevelData(1, 1, 1), nullptr);
    EXPECT_EQ(catalogue.GetLevelData(1, 1, 1)->ID, 0) << "the earlier of two (1, 1, 1) records";
    EXPECT_EQ(catalogue.GetLevelData(1, 1, 3)->ID, 2);
    EXPECT_EQ(catalogue.GetLevelData(1, 1, 4), nullptr);
    EXPECT_EQ(catalogue.GetLevelData(1, 3, 1), nullptr);
    EXPECT_EQ(catalogue.GetLevelData(6)->Order, 1) << "first record with the id";
    EXPECT_EQ(catalogue.GetLevelData(5), nullptr);
    EXPECT_EQ(catalogue.MaxChapter(), 2);

    EXPECT_EQ(catalogue.DisplayedLevelNumber(1, 1), 1);
    EXPECT_EQ(catalogue.DisplayedLevelNumber(1, 2), 2);
    // Levels are numbered on across chapters: chapter 1 has levels 1 and 2, so chapter 2, level 1
    // is 2 + 1 = 3. The five records of chapter 1 are not what is counted.
    EXPECT_EQ(catalogue.DisplayedLevelNumber(2, 1), 3);
    EXPECT_EQ(catalogue.DisplayedLevelNumber(3, 1), std::nullopt);

    // An empty list replaces the old one completely; an answer kept from the earlier list would
    // show up here.
    catalogue.SetLevelAsset(List({}));
    EXPECT_EQ(catalogue.MaxChapter(), 0);
    EXPECT_EQ(catalogue.GetLevelData(1, 1, 1), nullptr);
}

TEST(LevelCatalogue, SharePicturesCycleByChapter) {
    LevelCatalogue catalogue;
    EXPECT_EQ(catalogue.GetShareBgById(1), std::nullopt) << "no pictures: none, not a division by zero";
    EXPECT_EQ(catalogue.GetShareId(3), 1);

    catalogue.SetShareBgArray({"share0", "share1", "share2", "share3"});
    // Chapter 1 has id 1, and the cycle starts at chapter 2: with four pictures, (chapter - 2) % 4
    // + 1 gives 4 for chapter 5, 1 for chapter 6 and 4 for chapter 9.
    const std::pair<int, int> shareIds[] = {{1, 1}, {2, 1}, {3, 2}, {4, 3}, {5, 4}, {6, 1}, {9, 4}};
    for (auto [chapter, expected] : shareIds) {
        EXPECT_EQ(catalogue.GetShareId(chapter), expected) << "chapter " << chapter;
    }
    // Pictures cycle from chapter 1 instead, one step off the share ids: (chapter - 1) % 4 gives
    // index 0 for chapter 5 and 2 for chapter 7.
    const std::pair<int, const char*> pictures[] = {
        {1, "share0"}, {4, "share3"}, {5, "share0"}, {7, "share2"}};
    for (auto [chapter, expected] : pictures) {
        EXPECT_EQ(catalogue.GetShareBgById(chapter), expected) << "chapter " << chapter;
    }
    EXPECT_EQ(catalogue.GetShareBgById(0), std::nullopt);
}

TEST(LevelCatalogue, GoodsPictures) {
    LevelCatalogue catalogue;
    EXPECT_EQ(catalogue.GetSpriteByItemID(2001), std::nullopt) << "no pictures set";
    catalogue.SetItemSpriteArray({"diamond", "time", "hint"});
    // The position in the array decides the match: 2001 takes the first picture, 1001 the second,
    // 1002 the third. Other ids have none even though pictures are set.
    const std::pair<int, std::optional<std::string>> cases[] = {{2001, "diamond"},    {1001, "time"},
                                                                {1002, "hint"},       {1004, std::nullopt},
                                                                {1003, std::nullopt}, {4001, std::nullopt}};
    for (const auto& [id, expected] : cases) {
        EXPECT_EQ(catalogue.GetSpriteByItemID(id), expected) << "goods " << id;
    }
}

} // namespace
} // namespace Quenbrook
