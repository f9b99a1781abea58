#include <string>

#include <gtest/gtest.h>

#include "game/daily/CheckInRules.h"

namespace Quenbrook {
namespace {

constexpr LocalDateTime kToday{2026, 12, 23, 0, 5, 0};

TEST(CheckInRules, StartCheckOverCountStoredDateAndToday) {
    struct Case {
        const char* what;
        int count;
        std::string stored;
        int wantCount;
        bool restarted;
        bool show;
    };
    const Case cases[] = {
        {"fresh install", 0, "", 0, false, true},
        {"collected today, just after midnight", 3, "2026-12-23 00:00:00", 3, false, false},
        {"collected at 23:50 yesterday", 3, "2026-12-22 00:00:00", 3, false, true},
        {"missed days keep the cycle", 2, "2026-12-01 00:00:00", 2, false, true},
        {"a full week met on a later day restarts", 7, "2026-12-22 00:00:00", 0, true, true},
        {"a full week met the same day waits", 7, "2026-12-23 00:00:00", 7, false, false},
        {"a date that does not parse is an earlier day", 4, "23/12/2026", 4, false, true},
        {"a count above 7 reads 7", 12, "2026-12-23 00:00:00", 7, false, false},
        {"a count below 0 reads 0", -3, "2026-12-22 00:00:00", 0, false, true},
        {"a full week with no date starts over", 7, "", 0, true, true},
        {"a stored day after today is not later", 1, "2026-12-24 00:00:00", 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CheckInRules::StartCheck check = CheckInRules::Decide(c.count, c.stored, kToday);
        EXPECT_EQ(check.Count, c.wantCount);
        EXPECT_EQ(check.CycleRestarted, c.restarted);
        EXPECT_EQ(check.ShowDialog, c.show);
    }
}

TEST(CheckInRules, GiftDaysAreTheFirstWeeksSecondDayAndDaysFourAndSeven) {
    const std::array<int, 3> days{2, 4, 7};
    const bool firstWeek[7] = {false, true, false, true, false, false, true};
    const bool later[7] = {false, false, false, true, false, false, true};
    for (int slot = 0; slot < 7; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(CheckInRules::IsGiftDay(slot, true, days), firstWeek[slot]);
        EXPECT_EQ(CheckInRules::IsGiftDay(slot, false, days), later[slot]);
    }
}

TEST(CheckInRules, GiftsPayTheirDiamondsAndPropsAndTheVideoDoublesThem) {
    struct Case {
        int slot;
        bool video;
        CheckInRules::Gift want;
    };
    const Case cases[] = {
        {3, false, {150, 1, 0}}, {3, true, {300, 2, 0}}, {6, false, {250, 1, 1}}, {6, true, {500, 2, 2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.slot << (c.video ? " video" : " plain"));
        CheckInRules::Gift gift = CheckInRules::GiftOf(c.slot, c.video);
        EXPECT_EQ(gift.Diamonds, c.want.Diamonds);
        EXPECT_EQ(gift.Hints, c.want.Hints);
        EXPECT_EQ(gift.Deletes, c.want.Deletes);
    }
}

} // namespace
} // namespace Quenbrook
