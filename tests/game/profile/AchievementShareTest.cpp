#include <gtest/gtest.h>

#include "game/profile/AchievementDialog.h"
#include "game/profile/AchievementManager.h"
#include "game/profile/AchievementPanel.h"
#include "game/profile/AchievementUi.h"
#include "tests/game/home/StartFixture.h"

namespace Quenbrook::HomeTest {
namespace {

using AchievementShare = StartFixture;

TEST_F(AchievementShare, AShareReportedDonePaysTwentyDiamondsOnce) {
    LoadHome();
    Data().SetCurrentChapter(6); // 60 questions passed: the first achievement is reached
    AchievementDialog& dialog = AchievementUi::BuildAchievementDialog(N("DialogNode"));
    dialog.Show();
    Run(1.0f);
    AchievementPanel& panel = *N("AchievementPanel").GetComponent<AchievementPanel>();
    panel.InitWithData(1);
    Run(1.0f);
    const int before = Data().Diamond();

    panel.OnShared(0); // cancelled by the player
    EXPECT_EQ(Data().Diamond(), before);
    EXPECT_FALSE(AchievementManager::Instance->IsShared(1));

    panel.OnShared(1);
    EXPECT_EQ(Data().Diamond(), before + AchievementPanel::kShareDiamonds);
    EXPECT_EQ(AchievementManager::Instance->CurrentShareData(), "1,");
    panel.OnShared(1); // a late second report of the same share
    EXPECT_EQ(Data().Diamond(), before + AchievementPanel::kShareDiamonds);

    // The diamonds land on the panel's counter and the panel closes; the dialog stays.
    Run(2.0f);
    EXPECT_FALSE(Shown("AchievementPanel"));
    EXPECT_TRUE(Shown("AchievementDialog"));
    EXPECT_EQ(AchievementManager::Instance->CurrentShareData(), "1,");
}

} // namespace
} // namespace Quenbrook::HomeTest
