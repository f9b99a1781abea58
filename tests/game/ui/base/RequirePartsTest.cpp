/*
 * Checks that the guard returns when each pointer is set, and that a null one ends the process
 * with a message naming it.
 */
#include "game/ui/base/RequireParts.h"

#include <gtest/gtest.h>

#include <array>

namespace Quenbrook {
namespace {

TEST(RequireParts, ACompleteSetPassesAndEveryMissingPartIsNamedBeforeItStops) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    int a = 0, b = 0;
    RequireParts("Owner", {{"A", &a}, {"B", &b}});
    RequireParts("Owner", "Gold", std::array<int*, 2>{&a, &b});

    EXPECT_DEATH(RequireParts("Owner", {{"A", nullptr}, {"B", &b}, {"C", nullptr}}),
                 "\\[Owner\\] the scene was built without its part A");
    EXPECT_DEATH(RequireParts("Owner", {{"A", nullptr}, {"B", &b}, {"C", nullptr}}), "its part C");
    // The array form numbers parts from zero, so the null at index 1 of Gold reads Gold1.
    EXPECT_DEATH(RequireParts("GoldFly", "Gold", std::array<int*, 3>{&a, nullptr, &b}),
                 "\\[GoldFly\\] the scene was built without its part Gold1");
}

} // namespace
} // namespace Quenbrook
