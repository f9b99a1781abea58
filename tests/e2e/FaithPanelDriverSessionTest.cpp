#include "tests/e2e/LevelSession.h"

#include <gtest/gtest.h>

#include <string>

namespace Quenbrook::Testing {
namespace {

// The analytics call of that name among the events, or null.
Json Analytics(const Json& events, const std::string& name) {
    for (const Json& e : events) {
        if (e["service"] == "analytics" && e["name"] == name) {
            return e;
        }
    }
    return Json();
}

bool Shown(LevelSession& s, const std::string& query) {
    return s.Send("exists " + query)["found"] == true;
}

std::string Timer(LevelSession& s) {
    return s.Send("get TimeCount/Container/ImgTen")["picture"].dump() +
           s.Send("get TimeCount/Container/ImgOne")["picture"].dump();
}

// The home screen with the faith panel open on the given day's state.
void OpenFromHome(LevelSession& s) {
    ASSERT_EQ(s.Send("waitfor BtPlay")["ok"], true);
    ASSERT_EQ(s.Send("tap BtFaith")["ok"], true);
    ASSERT_EQ(s.Send("wait 0.3")["ok"], true);
    ASSERT_TRUE(Shown(s, "FaithPanel"));
}

// Seconds from a bubble's tap to its gift box: flight and glow, squash, stretch and wait, the
// gift's flight and shake.
constexpr const char* kToTheBox = "wait 2.6";

TEST(FaithPanelDriverSession, OpensFromHomeWithItsMusicAndTheBackKeyBringsTheTrackBefore) {
    LevelSession s(FreshTempDir("faith-panel-home"));
    s.Send(kOpenTodaysChest); // the home opens no task dialog or check-in over the panel
    s.Send(kCheckedInToday);
    ASSERT_EQ(s.Send("waitfor BtPlay")["ok"], true);
    const Json before = s.Send("sounds")["music"];
    s.Send("events");
    OpenFromHome(s);
    EXPECT_TRUE(Analytics(s.Send("events")["events"], "tree:home:click").is_object());
    EXPECT_EQ(s.Send("sounds")["music"], "FaithBgm");
    // The track plays once; the panel starts it again while it is open.
    s.Send("wait 40");
    EXPECT_EQ(s.Send("sounds")["music"], "FaithBgm");
    EXPECT_EQ(s.Send("get TestButton")["ok"], false);
    EXPECT_EQ(s.Send("key Escape")["ok"], true);
    EXPECT_FALSE(Shown(s, "FaithPanel"));
    const Json after = s.Send("sounds");
    EXPECT_EQ(after["music"], before);
    EXPECT_EQ(after["effects"].back(), "FaithTap");
    // Opened again: the same panel, shown again.
    ASSERT_EQ(s.Send("tap BtFaith")["ok"], true);
    EXPECT_EQ(s.Send("tree DialogNode")["nodes"][0], "Canvas/DialogNode/FaithPanel");
}

TEST(FaithPanelDriverSession, ARightAnswersBubbleGrowsTheTreeAndItsBoxHoldsTheLevelTimer) {
    LevelSession s(FreshTempDir("faith-panel-level"));
    s.Send(kOpenTodaysChest); // the home opens no task dialog or check-in over the panel
    s.Send(kCheckedInToday);
    s.Play();
    ASSERT_EQ(s.Send("setpref faith_total int 28")["ok"], true);
    ASSERT_EQ(s.Send("tap " + s.RightButton(1, 1, 1))["ok"], true);
    s.Send("wait 2.6");
    s.Send("events");
    ASSERT_EQ(s.Send("tap FaithButton")["ok"], true);
    s.Send("wait 0.2");
    EXPECT_TRUE(Analytics(s.Send("events")["events"], "tree:game:click").is_object());
    const std::string held = Timer(s);
    ASSERT_EQ(s.Send("tap FaithObject0")["ok"], true);
    // A second tap on the bubble in flight finds nothing to take.
    EXPECT_EQ(s.Send("tap FaithObject0")["ok"], false);
    s.Send("wait 0.1");
    const Json effects = s.Send("sounds")["effects"];
    EXPECT_NE(std::find(effects.begin(), effects.end(), "FaithPopClick"), effects.end()) << effects.dump();
    s.Send(kToTheBox);
    EXPECT_TRUE(Shown(s, "RewardDialog"));
    EXPECT_EQ(s.Pref("faith_level"), 2);
    EXPECT_EQ(s.Pref("faith_total"), 3);
    EXPECT_EQ(s.Send("get LevelText")["text"], "LV2");
    EXPECT_EQ(Analytics(s.Send("events")["events"], "tree:level")["fields"]["lv"], "2");
    EXPECT_EQ(Timer(s), held);
    ASSERT_EQ(s.Send("tap RewardDialog/BtOK")["ok"], true);
    s.Send("wait 2");
    EXPECT_EQ(Timer(s), held) << "the panel still holds the timer";
    EXPECT_EQ(s.Send("tap BackButton")["ok"], true);
    s.Send("wait 2.1");
    EXPECT_NE(Timer(s), held);
}

TEST(FaithPanelDriverSession, FaithForTwoLevelsRunsTheSecondLevelUpWhenTheFirstBoxCloses) {
    LevelSession s(FreshTempDir("faith-panel-two"));
    s.Send(kOpenTodaysChest); // the home opens no task dialog or check-in over the panel
    s.Send(kCheckedInToday);
    ASSERT_EQ(s.Send("setpref faith_total int 29")["ok"], true);
    ASSERT_EQ(s.Send("setpref faith_daily string 70,0,0,0,0,0,0,0,0,0")["ok"], true);
    OpenFromHome(s);
    ASSERT_EQ(s.Send("tap FaithObject0")["ok"], true);
    s.Send(kToTheBox);
    EXPECT_EQ(s.Pref("faith_level"), 2);
    ASSERT_EQ(s.Send("tap RewardDialog/BtOK")["ok"], true);
    s.Send("wait 0.2");
    EXPECT_EQ(s.Pref("faith_level"), 2);
    s.Send(kToTheBox);
    EXPECT_EQ(s.Pref("faith_level"), 3);
    EXPECT_EQ(s.Pref("faith_total"), 9);
    EXPECT_TRUE(Shown(s, "RewardDialog"));
    ASSERT_EQ(s.Send("tap RewardDialog/BtOK")["ok"], true);
    s.Send("wait 3");
    EXPECT_FALSE(Shown(s, "RewardDialog")) << "9 of 100 starts no third level";
    EXPECT_EQ(s.Send("get TipText")["text"], "It's still 91 to reach level 4.");
}

TEST(FaithPanelDriverSession, TheBackKeyDuringALevelUpStillOpensItsBoxOverTheScene) {
    LevelSession s(FreshTempDir("faith-panel-back"));
    s.Send(kOpenTodaysChest); // the home opens no task dialog or check-in over the panel
    s.Send(kCheckedInToday);
    ASSERT_EQ(s.Send("setpref faith_total int 29")["ok"], true);
    ASSERT_EQ(s.Send("setpref faith_daily string 5,0,0,0,0,0,0,0,0,0")["ok"], true);
    OpenFromHome(s);
    ASSERT_EQ(s.Send("tap FaithObject0")["ok"], true);
    s.Send("wait 1.3"); // the level is paid, the tree grows back
    EXPECT_EQ(s.Pref("faith_level"), 2);
    EXPECT_EQ(s.Send("key Escape")["ok"], true);
    s.Send("wait 0.1");
    EXPECT_FALSE(Shown(s, "FaithPanel"));
    EXPECT_TRUE(Shown(s, "RewardDialog"));
    s.Send("wait 1");
    ASSERT_EQ(s.Send("tap RewardDialog/BtOK")["ok"], true);
    s.Send("wait 3");
    EXPECT_FALSE(Shown(s, "RewardDialog")) << "one box for one level";
}

TEST(FaithPanelDriverSession, TheTopLevelMakesTheTreeFullAndItsTokenIsPickedWithItsLine) {
    LevelSession s(FreshTempDir("faith-panel-full"));
    s.Send(kOpenTodaysChest); // the home opens no task dialog or check-in over the panel
    s.Send(kCheckedInToday);
    ASSERT_EQ(s.Send("setpref faith_level int 8")["ok"], true);
    ASSERT_EQ(s.Send("setpref faith_total int 448")["ok"], true);
    ASSERT_EQ(s.Send("setpref faith_daily string 5,0,0,0,0,0,0,0,0,0")["ok"], true);
    OpenFromHome(s);
    ASSERT_EQ(s.Send("tap FaithObject0")["ok"], true);
    s.Send(kToTheBox);
    EXPECT_FALSE(Shown(s, "RewardDialog"));
    EXPECT_EQ(s.Pref("faith_tree_status"), 1);
    EXPECT_FALSE(Shown(s, "TipText"));
    EXPECT_EQ(s.Send("get ProgressImage")["fill"], 1.0);
    EXPECT_FALSE(Shown(s, "GiftImage"));

    // The hen's token on the tree: a tap picks it at once and the guide figure says its line.
    ASSERT_EQ(s.Send("setpref faith_cardId_wgot int 6002")["ok"], true);
    s.Send("key Escape");
    ASSERT_EQ(s.Send("tap BtFaith")["ok"], true);
    s.Send("wait 0.3");
    EXPECT_EQ(s.Send("get TreeSpine7")["clip"], "S8-DJ");
    ASSERT_EQ(s.Send("tap FaithTree")["ok"], true);
    EXPECT_EQ(s.Pref("faith_tree_status"), 0);
    EXPECT_NE(s.Send("get NpcDialogText")["text"].get<std::string>().find("gallina"), std::string::npos);
    EXPECT_EQ(s.Send("get TreeSpine1")["clip"], "S7");
    EXPECT_FALSE(Shown(s, "FaithCardGotPanel"));
    const Json cards = s.Send("pref faith_cards_unlocked")["value"];
    EXPECT_TRUE(cards.is_null() || cards == "") << cards.dump();
}

TEST(FaithPanelDriverSession, ACardPickedFromTheTreeFlipsIntoTheGallery) {
    LevelSession s(FreshTempDir("faith-panel-card"));
    s.Send(kOpenTodaysChest); // the home opens no task dialog or check-in over the panel
    s.Send(kCheckedInToday);
    ASSERT_EQ(s.Send("setpref faith_level int 8")["ok"], true);
    ASSERT_EQ(s.Send("setpref faith_tree_status int 1")["ok"], true);
    ASSERT_EQ(s.Send("setpref faith_cardId_wgot int 5008")["ok"], true);
    ASSERT_EQ(s.Send("setpref faith_cards_unlocked string 5001,5002")["ok"], true);
    OpenFromHome(s);
    s.Send("events");
    ASSERT_EQ(s.Send("tap FaithTree")["ok"], true);
    ASSERT_EQ(s.Send("tap FaithTree")["ok"], true); // counts once
    EXPECT_EQ(s.Send("get CardSpine2")["clip"], "FK");
    s.Send("wait 1.6");
    ASSERT_TRUE(Shown(s, "FaithCardGotPanel"));
    EXPECT_EQ(s.Send("get FaithCardGotPanel/CardImage")["picture"], "Faith/faith_card_back_2");
    EXPECT_EQ(s.Send("tap FaithCardGotPanel/CardImage")["error"], "not interactable");
    EXPECT_EQ(s.Send("key Escape")["ok"], true); // before the flip ends: nothing
    s.Send("wait 1.9");
    EXPECT_EQ(s.Send("get FaithCardGotPanel/CardImage")["picture"], "Faith/faith_card_5008");
    const Json events = s.Send("events")["events"];
    EXPECT_EQ(Analytics(events, "tree:card:collect")["fields"]["cardID"], "5008");
    EXPECT_EQ(Analytics(events, "tree:card:num")["fields"]["cardTotal"], "3");
    EXPECT_EQ(s.Send("pref faith_cards_unlocked")["value"], "5001,5002,5008,");
    EXPECT_EQ(s.Pref("faith_tree_status"), 0);
    ASSERT_EQ(s.Send("tap FaithCardGotPanel/CardImage")["ok"], true);
    s.Send("wait 0.6");
    EXPECT_FALSE(Shown(s, "FaithCardGotPanel"));

    ASSERT_EQ(s.Send("tap CardButton")["ok"], true);
    s.Send("wait 0.4");
    for (int tile : {0, 1, 7}) {
        EXPECT_TRUE(Shown(s, "FaithCard" + std::to_string(tile) + "/CardImage")) << tile;
    }
    EXPECT_EQ(s.Send("get FaithCard3/LockedImage")["picture"], "Faith/faith_card_back_1");
    EXPECT_FALSE(Shown(s, "FaithCard3/CardImage"));
    EXPECT_EQ(s.Send("tree FaithCardPanel")["nodes"].dump().find("FaithCard7/LockedImage"),
              std::string::npos);
    s.Send("key Escape");
    s.Send("wait 0.3");
    EXPECT_FALSE(Shown(s, "FaithCardPanel"));
    EXPECT_TRUE(Shown(s, "FaithPanel"));
}

TEST(FaithPanelDriverSession, SignInOnConsecutiveDaysAndAfterAMissedDayThenClaimATierAndTheLogin) {
    auto data = FreshTempDir("faith-panel-tasks");
    auto signIn = [](LevelSession& s) {
        OpenFromHome(s);
        ASSERT_EQ(s.Send("tap TaskButton")["ok"], true);
        s.Send("wait 0.4");
        ASSERT_EQ(s.Send("tap SignInButton")["ok"], true);
        EXPECT_EQ(s.Send("get SignInButton")["interactable"], false);
        EXPECT_EQ(s.Send("get SignInText")["text"], "Marcar hoy");
    };
    {
        LevelSession s(data);
        s.Send(kOpenTodaysChest); // the home opens no task dialog or check-in over the panel
        s.Send(kCheckedInToday);
        s.Send("events");
        signIn(s);
        EXPECT_EQ(s.Pref("faith_signInIdx"), 1);
        // The day's faith waits as a bubble in the first task slot, shown at once behind the panel.
        EXPECT_EQ(s.Send("pref faith_daily")["value"], "0,0,0,0,0,0,10,0,0,0");
        EXPECT_EQ(s.Send("get FaithObject6/NumberText")["text"], "10");
        EXPECT_EQ(s.Send("get SignInImage0")["picture"], "Faith/faith_day_signed");
        EXPECT_EQ(s.Send("get SignInImage1")["picture"], "Faith/faith_day_open");
        EXPECT_EQ(s.Send("get SignInText0")["text"], "+10");
        EXPECT_TRUE(Analytics(s.Send("events")["events"], "tree:daily:signin").is_object());
        s.Send("quit");
        EXPECT_EQ(s.game.Finish(), 0);
    }
    {
        LevelSession s(data, "2026-12-24 10:00:00");
        s.Send(kOpenTodaysChest); // the home opens no task dialog or check-in over the panel
        s.Send(CheckedInOn("2026-12-24"));
        signIn(s);
        EXPECT_EQ(s.Pref("faith_signInIdx"), 2);
        EXPECT_EQ(s.Send("get SignInImage1")["picture"], "Faith/faith_day_signed");
        s.Send("quit");
        EXPECT_EQ(s.game.Finish(), 0);
    }
    {
        LevelSession s(data, "2026-12-26 10:00:00");
        s.Send(kOpenTodaysChest); // the home opens no task dialog or check-in over the panel
        s.Send(CheckedInOn("2026-12-26"));
        signIn(s);
        EXPECT_EQ(s.Pref("faith_signInIdx"), 1) << "a missed day starts the week again";
        EXPECT_EQ(s.Send("get SignInImage1")["picture"], "Faith/faith_day_open");

        // The first online tier reached: its claim moves the row to the next tier.
        ASSERT_EQ(s.Send("setpref faith_onlineStatus int 1")["ok"], true);
        ASSERT_EQ(s.Send("setpref faith_facebook int 1")["ok"], true);
        s.Send("tap CloseButton");
        s.Send("wait 0.4");
        ASSERT_EQ(s.Send("tap TaskButton")["ok"], true);
        s.Send("wait 0.4");
        EXPECT_EQ(s.Send("get FaithTaskItem0/DescText")["text"], "Juega 5 minutos en total");
        ASSERT_EQ(s.Send("tap FaithTaskItem0/GotButton")["ok"], true);
        EXPECT_EQ(s.Send("get FaithTaskItem0/DescText")["text"], "Juega 15 minutos en total");
        EXPECT_EQ(s.Send("get FaithTaskItem0/GotButton")["interactable"], false);
        EXPECT_EQ(s.Send("get FaithTaskItem3/NameText")["text"], "Vincular con Facebook");
        ASSERT_EQ(s.Send("tap FaithTaskItem3/GotButton")["ok"], true);
        EXPECT_FALSE(Shown(s, "FaithTaskItem3"));
        EXPECT_EQ(s.Pref("faith_facebookStatus"), 1);
        s.Send("quit");
        EXPECT_EQ(s.game.Finish(), 0);
    }
}

} // namespace
} // namespace Quenbrook::Testing
