/*
 * Follows the social login reward from the login callback to the closed dialog: the store is paid
 * as the dialog opens, and the dialog's own counter catches up only after OK.
 */
#include <gtest/gtest.h>

#include "game/ui/rewards/RewardDialog.h"
#include "tests/game/home/StartFixture.h"

namespace Quenbrook::HomeTest {
namespace {

TEST_F(StartFixture, TheSocialLoginRewardPaysFiveHundredThroughTheHomeRewardDialog) {
    LoadHome();
    // Clears the received mark so that the login below still has its reward to give.
    Data().SetFacebookGoldReceived(false);
    int before = Data().Diamond();
    Manager().WhenFBLogin(1);
    RewardDialog& dialog = *N("RewardDialog").GetComponent<RewardDialog>();
    EXPECT_TRUE(dialog.IsOpen());
    EXPECT_EQ(dialog.Place(), "facebook");
    EXPECT_EQ(Data().Diamond(), before + StartManager::kFacebookDiamonds);
    EXPECT_EQ(TextOf("TextDiamondCount"), "x500");
    EXPECT_EQ(TextOf("TextCurDiamond"), std::to_string(before));
    Run(0.7f);
    B("BtOK").Click();
    Run(1.0f);
    EXPECT_FALSE(dialog.IsOpen());
    EXPECT_EQ(TextOf("TextCurDiamond"), std::to_string(before + StartManager::kFacebookDiamonds));
    EXPECT_EQ(Data().Diamond(), before + StartManager::kFacebookDiamonds);
}

} // namespace
} // namespace Quenbrook::HomeTest
