#include "tests/support/DriverProcess.h"
#include "tests/support/TaskDialogOff.h"

#include <gtest/gtest.h>

namespace Quenbrook::Testing {
namespace {

using Json = nlohmann::json;

// A fresh player meets the free-diamond offer, watches its video with the do-not-show-again mark
// left set, and from then on the prop bar's video button plays the video and the reward dialog
// pays it.
TEST(RewardDriverSession, TheFreeDiamondOfferIsSkippedAfterItsVideoWasWatched) {
    auto data = FreshTempDir("driver-rewards");
    DriverProcess game(data, {"--now", "2026-12-23 10:00:00"});
    ASSERT_TRUE(game.Started());
    EXPECT_TRUE(game.Send("setpref SP_GuideNormal int 1")["ok"]); // past the tutorial
    EXPECT_TRUE(game.Send(kOpenTodaysChest)["ok"]);
    EXPECT_TRUE(game.Send(kCheckedInToday)["ok"]);
    EXPECT_TRUE(game.Send("wait 3")["ok"]);
    EXPECT_EQ(game.Send("tap BtPlay")["ok"], true);
    EXPECT_TRUE(game.Send("wait 3")["ok"]);
    ASSERT_EQ(game.Send("scene")["scene"], "Main");

    EXPECT_EQ(game.Send("tap BtAd")["hit"], "Canvas/PropButtons/BtAd");
    EXPECT_TRUE(game.Send("wait 0.7")["ok"]);
    EXPECT_EQ(game.Send("get FreeDiamondDialog/NoShowTipsText")["text"], "No volver a mostrar");
    EXPECT_EQ(game.Send("get FreeDiamondDialog/ChooseObject")["active"], true);
    EXPECT_EQ(game.Send("tap FreeDiamondDialog/BtWatch")["hit"],
              "Canvas/FreeDiamondDialog/BackImage/BtWatch");
    EXPECT_TRUE(game.Send("wait 5.2")["ok"]);
    EXPECT_EQ(game.Send("tap BtAdClose")["hit"], "AdRewardedVideo/BtAdClose");
    EXPECT_EQ(game.Send("pref diamondfreedialogisshow")["value"], 1);
    EXPECT_EQ(game.Send("pref Diamond")["value"], 550);
    EXPECT_TRUE(game.Send("wait 1")["ok"]); // the diamonds land on the head, the offer goes
    EXPECT_EQ(game.Send("exists FreeDiamondDialog")["found"], false);
    EXPECT_EQ(game.Send("get GameHead/TextDiamond")["text"], "550");

    EXPECT_EQ(game.Send("tap BtAd")["ok"], true);
    EXPECT_EQ(game.Send("exists FreeDiamondDialog")["found"], false);
    EXPECT_EQ(game.Send("exists AdRewardedVideo/BtAdClose")["found"], true);
    EXPECT_TRUE(game.Send("wait 5.2")["ok"]);
    EXPECT_EQ(game.Send("tap BtAdClose")["ok"], true);
    EXPECT_TRUE(game.Send("wait 0.7")["ok"]);
    EXPECT_EQ(game.Send("get RewardDialog/TextDiamondCount")["text"], "x50");
    EXPECT_EQ(game.Send("get RewardDialog/TextCurDiamond")["text"], "550");
    EXPECT_EQ(game.Send("pref Diamond")["value"], 600);
    EXPECT_EQ(game.Send("tap RewardDialog/BtOK")["hit"], "Canvas/RewardDialog/BackImage/BtOK");
    EXPECT_TRUE(game.Send("wait 1")["ok"]);
    EXPECT_EQ(game.Send("exists RewardDialog")["found"], false);
    EXPECT_EQ(game.Send("get GameHead/TextDiamond")["text"], "600");

    EXPECT_EQ(game.Send("quit")["ok"], true);
    EXPECT_EQ(game.Finish(), 0);
}

} // namespace
} // namespace Quenbrook::Testing
