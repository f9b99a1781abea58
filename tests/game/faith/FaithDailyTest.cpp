#include "game/faith/FaithDaily.h"

#include <gtest/gtest.h>

namespace Quenbrook {
namespace {

using List = std::vector<int>;

TEST(FaithDailyTest, ALevelSlotSpillsForwardAsGenerouslyAsStoredListsExpect) {
    // Three level slots and two task slots, 20 faith at most in a level slot.
    struct Case {
        List before;
        int slot;
        int faith;
        List after;
    };
    const Case cases[] = {
        {{0, 0, 0, 0, 0}, 0, 5, {5, 0, 0, 0, 0}},
        {{15, 0, 0, 0, 0}, 0, 5, {20, 0, 0, 0, 0}},       // exactly full: no spill
        {{20, 0, 0, 0, 0}, 0, 5, {20, 20, 5, 0, 0}},      // the next slot is filled outright
        {{18, 3, 4, 0, 0}, 0, 5, {20, 20, 7, 0, 0}},      // 3 over: the next slot to 20, the 3 onto the 4
        {{0, 0, 20, 7, 0}, 2, 5, {0, 0, 20, 7, 0}},       // the last level slot never spills into tasks
        {{20, 0, 20, 0, 0}, 1, 25, {20, 20, 20, 0, 0}},   // the spill reaches the last level slot and ends
        {{20, 20, 20, 0, 0}, 0, 100, {20, 20, 20, 0, 0}}, // what does not fit is dropped
    };
    for (const Case& c : cases) {
        List slots = c.before;
        FaithDaily::FeedLevelSlot(slots, c.slot, c.faith, 3, 20);
        EXPECT_EQ(slots, c.after) << "slot " << c.slot << " +" << c.faith;
    }
}

TEST(FaithDailyTest, TaskSlotsTakeTheFirstEmptyOneAndDropFaithWhenAllAreTaken) {
    List slots{5, 0, 0, 0, 0};
    EXPECT_TRUE(FaithDaily::FeedTaskSlot(slots, 10, 3));
    EXPECT_TRUE(FaithDaily::FeedTaskSlot(slots, 15, 3));
    EXPECT_EQ(slots, (List{5, 0, 0, 10, 15}));
    EXPECT_FALSE(FaithDaily::FeedTaskSlot(slots, 20, 3));
    EXPECT_EQ(slots, (List{5, 0, 0, 10, 15}));
}

TEST(FaithDailyTest, ABubbleIsTakenByValueWithinItsOwnKindOfSlots) {
    struct Case {
        List before;
        int faith;
        FaithType type;
        bool taken;
        List after;
    };
    const Case cases[] = {
        {{10, 5, 5, 5, 0},
         5,
         FaithType::Level,
         true,
         {10, 0, 5, 5, 0}}, // the first match, whichever was tapped
        {{10, 0, 0, 5, 5}, 5, FaithType::Task, true, {10, 0, 0, 0, 5}},
        {{5, 0, 0, 10, 0}, 5, FaithType::Task, false, {5, 0, 0, 10, 0}}, // a level bubble is no task bubble
        {{0, 0, 0, 5, 0}, 5, FaithType::Level, false, {0, 0, 0, 5, 0}},
    };
    for (const Case& c : cases) {
        List slots = c.before;
        EXPECT_EQ(FaithDaily::TakeByValue(slots, c.faith, c.type, 3), c.taken);
        EXPECT_EQ(slots, c.after);
    }
}

TEST(FaithDailyTest, ListTextsRoundTripAndDamagedPiecesReadAsNothing) {
    EXPECT_EQ(FaithDaily::BuildStringFromCollection({5, 10, 0, 0, 40}, ','), "5,10,0,0,40");
    EXPECT_EQ(FaithDaily::BuildStringFromCollection({}, ','), "");
    using Pieces = std::vector<std::optional<int>>;
    EXPECT_EQ(FaithDaily::BuildListFromString("5001,5004,", ','), (Pieces{5001, 5004}));
    EXPECT_EQ(FaithDaily::BuildListFromString("", ','), Pieces{});
    EXPECT_EQ(FaithDaily::BuildListFromString(",,7", ','), (Pieces{7}));
    EXPECT_EQ(FaithDaily::BuildListFromString("5,x,-3,2.5, 4,99999999999", ','),
              (Pieces{5, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt}));
}

} // namespace
} // namespace Quenbrook
