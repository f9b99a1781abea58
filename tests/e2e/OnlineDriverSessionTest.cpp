#include "tests/support/DriverProcess.h"
#include "tests/support/TaskDialogOff.h"

#include <gtest/gtest.h>

#include <string>

namespace Quenbrook::Testing {
namespace {

using Json = nlohmann::json;

std::string TextOf(DriverProcess& game, const std::string& query) {
    Json answer = game.Send("get " + query);
    return answer.value("text", std::string{"<" + answer.dump() + ">"});
}

// A player who has played this many seconds on 2026-12-23, on the home screen after its loading.
void PlayedToday(DriverProcess& game, int seconds) {
    EXPECT_TRUE(game.Send("setpref onlinetimeday string 2026-12-23 00:00:00")["ok"]);
    EXPECT_TRUE(game.Send("setpref onlinetimecount int " + std::to_string(seconds))["ok"]);
    EXPECT_TRUE(game.Send(kOpenTodaysChest)["ok"]);
    EXPECT_TRUE(game.Send(kCheckedInToday)["ok"]);
    EXPECT_TRUE(game.Send("wait 3")["ok"]);
}

// A player with 1:55 played today reaches the first tier in the level, collects it from the gift,
// comes back later the same day to the count where it stood, and the next day sees every tier
// afresh in the home's rewards dialog.
TEST(OnlineDriverSession, TheGiftPaysEachTierOnceAndTheNextDayStartsOver) {
    auto data = FreshTempDir("driver-online");
    {
        DriverProcess game(data, {"--now", "2026-12-23 10:00:00"});
        ASSERT_TRUE(game.Started());
        EXPECT_TRUE(game.Send("setpref SP_GuideNormal int 1")["ok"]);
        PlayedToday(game, 115);
        EXPECT_EQ(game.Send("tap BtPlay")["ok"], true);
        ASSERT_TRUE(game.Send("waitfor BtOnline/OnlineTime 3")["ok"]);
        ASSERT_EQ(game.Send("scene")["scene"], "Main");
        // The count starts with the level; the countdown follows it second by second.
        const std::string first = TextOf(game, "BtOnline/OnlineTime");
        EXPECT_TRUE(first == "00:05" || first == "00:04") << first;
        EXPECT_TRUE(game.Send("wait 1")["ok"]);
        EXPECT_EQ(TextOf(game, "BtOnline/OnlineTime"), first == "00:05" ? "00:04" : "00:03");

        // Ready: the countdown gives way to the animated gift, which a tap collects.
        EXPECT_TRUE(game.Send("waitfor BtOnline/OnlineGiftAnim 6")["ok"]);
        EXPECT_EQ(game.Send("exists BtOnline/OnlineTime")["found"], false);
        EXPECT_EQ(game.Send("tap BtOnline")["hit"], "Canvas/PropButtons/BtOnline");
        EXPECT_EQ(game.Send("pref Diamond")["value"], 510);
        EXPECT_EQ(game.Send("pref onlinereward0collectstate")["value"], 1);
        EXPECT_TRUE(game.Send("wait 1.2")["ok"]);
        EXPECT_EQ(TextOf(game, "GameHead/TextDiamond"), "510");
        EXPECT_EQ(game.Send("exists BtOnline/OnlineGiftAnim")["found"], false);
        EXPECT_EQ(TextOf(game, "BtOnline/OnlineTime").substr(0, 4), "02:5");
        // A second tap before the next tier pays nothing.
        EXPECT_EQ(game.Send("tap BtOnline")["ok"], true);
        EXPECT_EQ(game.Send("pref Diamond")["value"], 510);
        EXPECT_EQ(game.Send("quit")["ok"], true);
        EXPECT_EQ(game.Finish(), 0);
    }
    {
        DriverProcess game(data, {"--now", "2026-12-23 18:00:00"});
        ASSERT_TRUE(game.Started());
        EXPECT_TRUE(game.Send("ads interstitial none")["ok"]);
        const int stored = game.Send("pref onlinetimecount")["value"].get<int>();
        EXPECT_GE(stored, 120);
        EXPECT_TRUE(game.Send("wait 3")["ok"]);
        EXPECT_EQ(game.Send("tap BtPlay")["ok"], true);
        ASSERT_TRUE(game.Send("waitfor BtOnline/OnlineTime 3")["ok"]);
        // The count goes on from where it stood, towards the second tier (5 minutes).
        const int left = 300 - stored;
        const std::string countdown = TextOf(game, "BtOnline/OnlineTime");
        EXPECT_EQ(countdown.substr(0, 3), "0" + std::to_string(left / 60) + ":") << countdown;
        EXPECT_LE(std::stoi(countdown.substr(3)), left % 60) << countdown;
        EXPECT_GE(std::stoi(countdown.substr(3)), left % 60 - 1) << countdown;
        EXPECT_EQ(game.Send("exists BtOnline/OnlineGiftAnim")["found"], false);

        // Past midnight, the next scene start begins a new day.
        EXPECT_TRUE(game.Send("clock \"2026-12-24 09:00:00\"")["ok"]);
        EXPECT_TRUE(game.Send("wait 1")["ok"]);
        EXPECT_EQ(game.Send("tap BtSetting")["ok"], true);
        EXPECT_TRUE(game.Send("wait 0.8")["ok"]);
        EXPECT_EQ(game.Send("tap BtBackHome")["ok"], true);
        EXPECT_TRUE(game.Send("wait 2")["ok"]);
        ASSERT_EQ(game.Send("scene")["scene"], "Start");
        EXPECT_EQ(game.Send("pref onlinetimeday")["value"], "2026-12-24 00:00:00");
        EXPECT_EQ(game.Send("pref onlinereward0collectstate")["value"], 0);
        // The new day's check-in comes first.
        EXPECT_EQ(game.Send("tap DialyRewardDialog/BackImage/BtClose")["ok"], true);
        EXPECT_TRUE(game.Send("wait 0.5")["ok"]);

        EXPECT_EQ(game.Send("tap BtOnlineReward")["hit"], "Canvas/HomePart/LeftRail/BtOnlineReward");
        EXPECT_TRUE(game.Send("wait 0.8")["ok"]);
        EXPECT_EQ(TextOf(game, "OnlineRewardsDialog/TitleText"), "Premios por jugar");
        EXPECT_EQ(TextOf(game, "OnlineRewardsDialog/CurrentTimeTipsText").substr(0, 23),
                  "Tiempo de juego: 0 min ");
        EXPECT_EQ(TextOf(game, "OnlineReward0/TimeTipsText"), "Juega 2 minutos");
        EXPECT_EQ(game.Send("exists OnlineReward0/CollectButton")["found"], true);
        EXPECT_EQ(game.Send("exists OnlineReward0/OverObject")["found"], false);
        EXPECT_EQ(game.Send("exists OnlineReward6")["found"], true);
        // The back key closes it as its close button does.
        EXPECT_TRUE(game.Send("key Escape")["ok"]);
        EXPECT_TRUE(game.Send("wait 0.3")["ok"]);
        EXPECT_EQ(game.Send("exists OnlineRewardsDialog")["found"], false);
        EXPECT_EQ(game.Send("scene")["scene"], "Start");
        EXPECT_EQ(game.Send("quit")["ok"], true);
        EXPECT_EQ(game.Finish(), 0);
    }
}

// In the home's dialog a reached tier is collected with its own button, once, and a killed game
// keeps what it paid.
TEST(OnlineDriverSession, TheHomeDialogCollectsAReachedTierAndAKillKeepsIt) {
    auto data = FreshTempDir("driver-online-home");
    {
        DriverProcess game(data, {"--now", "2026-12-23 10:00:00"});
        ASSERT_TRUE(game.Started());
        PlayedToday(game, 120);
        EXPECT_EQ(game.Send("tap BtOnlineReward")["ok"], true);
        EXPECT_TRUE(game.Send("wait 0.8")["ok"]);
        EXPECT_EQ(game.Send("get OnlineReward1/CollectButton")["active"], true);
        EXPECT_EQ(game.Send("tap OnlineReward1/CollectButton")["ok"], true); // not reached: nothing
        EXPECT_TRUE(game.Send("pref Diamond")["value"].is_null()) << "nothing paid, nothing stored";
        EXPECT_EQ(game.Send("tap OnlineReward0/CollectButton")["hit"],
                  "Canvas/DialogNode/OnlineRewardsDialog/BackImage/OnlineRewardsView/Content/OnlineReward0/"
                  "CollectButton");
        EXPECT_EQ(game.Send("pref Diamond")["value"], 510);
        EXPECT_EQ(game.Send("exists OnlineReward0/OverObject")["found"], true);
        EXPECT_EQ(game.Send("exists OnlineReward0/CollectButton")["found"], false);
        EXPECT_TRUE(game.Send("wait 1.2")["ok"]);
        EXPECT_EQ(TextOf(game, "OnlineRewardsDialog/TextCurDiamond"), "510");
        game.Kill();
    }
    DriverProcess game(data, {"--now", "2026-12-23 10:05:00"});
    ASSERT_TRUE(game.Started());
    EXPECT_EQ(game.Send("pref Diamond")["value"], 510);
    EXPECT_EQ(game.Send("pref onlinereward0collectstate")["value"], 1);
    EXPECT_TRUE(game.Send("wait 3")["ok"]);
    EXPECT_EQ(game.Send("tap BtOnlineReward")["ok"], true);
    EXPECT_TRUE(game.Send("wait 0.8")["ok"]);
    EXPECT_EQ(game.Send("exists OnlineReward0/OverObject")["found"], true);
    EXPECT_EQ(game.Send("tap CloseButton")["ok"], true);
    EXPECT_TRUE(game.Send("wait 0.3")["ok"]);
    EXPECT_EQ(game.Send("exists OnlineRewardsDialog")["found"], false);
    EXPECT_EQ(game.Send("pref Diamond")["value"], 510);
    EXPECT_EQ(game.Send("quit")["ok"], true);
    EXPECT_EQ(game.Finish(), 0);
}

} // namespace
} // namespace Quenbrook::Testing
