#include <gtest/gtest.h>

#include "game/tasks/TaskDialog.h"

namespace Quenbrook {
namespace {

TEST(TaskDialogTest, TheCountdownReadsMinutesAndSecondsAndHoursFromTheFirstHour) {
    const std::vector<std::pair<int, const char*>> cases = {
        {3725, "01:02:05"}, {59, "00:59"},      {0, "00:00"},
        {3599, "59:59"},    {3600, "01:00:00"}, {86400, "24:00:00"},
    };
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(TaskDialog::FormatToTime(seconds), text) << seconds;
    }
}

TEST(TaskDialogTest, TheChestTipIsSizedByTheGoodsItShows) {
    EXPECT_EQ(TaskDialog::TipSize(1).width, 100.0f);
    EXPECT_EQ(TaskDialog::TipSize(1).x, 172.0f);
    EXPECT_EQ(TaskDialog::TipSize(2).width, 160.0f);
    EXPECT_EQ(TaskDialog::TipSize(2).x, 163.0f);
    EXPECT_EQ(TaskDialog::TipSize(3).width, 210.0f);
    EXPECT_EQ(TaskDialog::TipSize(3).x, 136.0f);
}

} // namespace
} // namespace Quenbrook
