#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/collection/CollectionRules.h"

namespace Quenbrook {
namespace {

using namespace CollectionRules;
using Kind = Tile::Kind;

// The tiles as "c1 c2 g0 ..." for readable failures.
std::string Spelled(const std::vector<Tile>& tiles) {
    std::string text;
    for (const Tile& tile : tiles) {
        text += (text.empty() ? "" : " ") + std::string(tile.TileKind == Kind::Chapter ? "c" : "g") +
                std::to_string(tile.Id);
    }
    return text;
}

int PositionOfGift(const std::vector<Tile>& order, int gift) {
    for (size_t i = 0; i < order.size(); ++i) {
        if (order[i] == Tile{Kind::Gift, gift}) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

TEST(CollectionRules, GiftsFollowTheTileOfTheirUnlockChapter) {
    struct Case {
        int maxChapter;
        int gifts;
        std::vector<std::pair<int, int>> giftAndChapter;
    };
    const Case cases[] = {
        {20, 5, {{0, 3}, {1, 5}, {2, 10}, {3, 15}, {4, 20}}},
        {60, 13, {{0, 3}, {1, 5}, {6, 30}, {12, 60}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxChapter);
        EXPECT_EQ(GiftCount(c.maxChapter), c.gifts);
        const std::vector<Tile> order = TileOrder(c.maxChapter, {});
        EXPECT_EQ(order.size(), static_cast<size_t>(c.maxChapter + c.gifts));
        for (auto [gift, chapter] : c.giftAndChapter) {
            EXPECT_EQ(GiftUnlockChapter(gift), chapter);
            EXPECT_EQ(PositionOfGift(order, gift), PositionOfChapter(order, chapter) + 1) << Spelled(order);
        }
    }
    // The first positions are those the layout places by hand: gift 0 at 3, gift 1 at 5 + 1.
    EXPECT_EQ(Spelled(TileOrder(11, {})), "c1 c2 c3 g0 c4 c5 g1 c6 c7 c8 c9 c10 g2 c11");
}

TEST(CollectionRules, OpenedGiftsLeaveNoHole) {
    const auto opened = [](std::set<int> gifts) {
        return [gifts](int gift) { return gifts.contains(gift); };
    };
    EXPECT_EQ(Spelled(TileOrder(11, opened({0}))), "c1 c2 c3 c4 c5 g1 c6 c7 c8 c9 c10 g2 c11");
    EXPECT_EQ(Spelled(TileOrder(11, opened({1}))), "c1 c2 c3 g0 c4 c5 c6 c7 c8 c9 c10 g2 c11");
    EXPECT_EQ(Spelled(TileOrder(11, opened({0, 1, 2}))), "c1 c2 c3 c4 c5 c6 c7 c8 c9 c10 c11");
    // A list shorter than the first gift's chapter keeps that gift at its end.
    EXPECT_EQ(Spelled(TileOrder(2, {})), "c1 c2 g0");
    EXPECT_TRUE(TileOrder(0, {}).empty());
}

TEST(CollectionRules, TheCurrentChapterScrollsIntoView) {
    struct Case {
        int position;
        float offset;
    };
    // Rows 0 and 1 stay at the top; row r scrolls by r * 165 - 330 + 85.
    const Case cases[] = {{0, 0.0f}, {7, 0.0f}, {8, 85.0f}, {11, 85.0f}, {12, 250.0f}, {72, 2725.0f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(ScrollOffset(c.position), c.offset) << c.position;
    }
    // In chapter 20 of 60 the tile of chapter 20 is at 23 (four gifts before it): row 5.
    const std::vector<Tile> order = TileOrder(60, {});
    EXPECT_EQ(PositionOfChapter(order, 20), 23);
    EXPECT_FLOAT_EQ(ScrollOffset(PositionOfChapter(order, 20)), 580.0f);
    EXPECT_EQ(PositionOfChapter(order, 61), -1);
}

TEST(CollectionRules, TheChapterFillCountsThePassedQuestions) {
    EXPECT_FLOAT_EQ(ChapterFill(1, 0), 0.0f);
    EXPECT_FLOAT_EQ(ChapterFill(2, 0), 0.25f);
    EXPECT_FLOAT_EQ(ChapterFill(3, 2), 8.0f / 12.0f);
    EXPECT_FLOAT_EQ(ChapterFill(4, 3), 1.0f);
}

// The review's rows, as "level_order" of those shown.
std::vector<std::string> ShownRows(int chapter, int currentChapter, int currentLevel, int currentOrder) {
    std::vector<std::string> rows;
    for (int row = 0; row < kReviewRows; ++row) {
        if (IsPassed(chapter, RowLevel(row), RowOrder(row), currentChapter, currentLevel, currentOrder)) {
            rows.push_back(std::to_string(RowLevel(row)) + "_" + std::to_string(RowOrder(row)));
        }
    }
    return rows;
}

TEST(CollectionRules, TheReviewShowsThePassedQuestionsOnly) {
    using Rows = std::vector<std::string>;
    const Rows all{"1_1", "1_2", "1_3", "2_1", "2_2", "2_3", "3_1", "3_2", "3_3", "4_1", "4_2", "4_3"};
    struct Case {
        const char* name;
        int chapter, currentChapter, currentLevel, currentOrder;
        Rows shown;
    };
    const Case cases[] = {
        {"current chapter at its start", 5, 5, 1, 0, {}},
        {"current chapter, level 2 order 0", 5, 5, 2, 0, {"1_1", "1_2", "1_3"}},
        {"current chapter, level 3 order 2",
         5,
         5,
         3,
         2,
         {"1_1", "1_2", "1_3", "2_1", "2_2", "2_3", "3_1", "3_2"}},
        {"current chapter, level 1 order 1", 1, 1, 1, 1, {"1_1"}},
        // The current level and order say nothing about an earlier chapter.
        {"finished chapter", 4, 5, 1, 0, all},
        {"finished chapter, current level 2", 4, 5, 2, 1, all},
        {"chapter not reached", 6, 5, 3, 2, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShownRows(c.chapter, c.currentChapter, c.currentLevel, c.currentOrder), c.shown) << c.name;
    }
}

} // namespace
} // namespace Quenbrook
