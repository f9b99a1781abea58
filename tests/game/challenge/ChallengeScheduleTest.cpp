#include "game/challenge/ChallengeSchedule.h"

#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "tests/game/challenge/ChallengeFixture.h"

namespace Quenbrook {
namespace {

using Testing::Day;

TEST(ChallengeSchedule, EachMomentOfTheDayHasItsStatusAndABoundaryBelongsToTheLaterOne) {
    const struct {
        LocalDateTime at;
        ChallengeStatus status;
    } cases[] = {
        {Day(0, 0, 0, 0), ChallengeStatus::START},        {Day(0, 6, 59, 59), ChallengeStatus::START},
        {Day(0, 7, 0, 0), ChallengeStatus::FIRST_WILL},   {Day(0, 7, 59, 59), ChallengeStatus::FIRST_WILL},
        {Day(0, 8, 0, 0), ChallengeStatus::FIRST_ING},    {Day(0, 11, 29, 59), ChallengeStatus::FIRST_ING},
        {Day(0, 11, 30, 0), ChallengeStatus::FIRST_DONE}, {Day(0, 18, 59, 59), ChallengeStatus::FIRST_DONE},
        {Day(0, 19, 0, 0), ChallengeStatus::NEXT_WILL},   {Day(0, 19, 59, 59), ChallengeStatus::NEXT_WILL},
        {Day(0, 20, 0, 0), ChallengeStatus::NEXT_ING},    {Day(0, 23, 29, 59), ChallengeStatus::NEXT_ING},
        {Day(0, 23, 30, 0), ChallengeStatus::NEXT_DONE},  {Day(5, 23, 59, 59), ChallengeStatus::NEXT_DONE},
        {Day(5, 9, 0, 0), ChallengeStatus::FIRST_ING},    {Day(6, 0, 0, 0), ChallengeStatus::WEEK_DAY},
        {Day(6, 9, 0, 0), ChallengeStatus::WEEK_DAY},     {Day(6, 20, 30, 0), ChallengeStatus::WEEK_DAY},
        {Day(7, 0, 0, 0), ChallengeStatus::START},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ChallengeSchedule::StatusAt(c.at), c.status) << c.at.ToString();
    }
}

TEST(ChallengeSchedule, TheClockIsReadInWholeSecondsWithTheFractionDropped) {
    Clock clock = Clock::Simulated(Day(0, 6, 59, 59));
    clock.BeginFrame(0.6f);
    EXPECT_EQ(ChallengeSchedule::StatusAt(clock.Now()), ChallengeStatus::START);

    clock.SetNow(Day(0, 7, 0, 0));
    clock.BeginFrame(0.4f);
    EXPECT_EQ(ChallengeSchedule::StatusAt(clock.Now()), ChallengeStatus::FIRST_WILL);
    EXPECT_EQ(ChallengeSchedule::SecondsUntil(clock.Now(), ChallengeSchedule::kFirstStart), 3600);

    // A round whose wait ends at 11:28:05.3 has 115 whole seconds before its window closes.
    clock.SetNow(Day(0, 11, 28, 0));
    clock.BeginFrame(5.3f);
    EXPECT_EQ(ChallengeSchedule::SecondsUntil(clock.Now(), ChallengeSchedule::kFirstEnd), 115);
}

TEST(ChallengeSchedule, WeekdaysCountFromMondayWithSundaySeventh) {
    for (int d = 0; d < 7; ++d) {
        EXPECT_EQ(ChallengeSchedule::WeekdayFromMonday(Day(d)), d + 1);
    }
}

} // namespace
} // namespace Quenbrook
