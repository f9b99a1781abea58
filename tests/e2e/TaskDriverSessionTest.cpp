#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "tests/e2e/LevelSession.h"
#include "tests/support/DriverProcess.h"

namespace Quenbrook::Testing {
namespace {

// A player of the daily tasks, on the fixed clock and seed of the level sessions.
struct TaskSession : LevelSession {
    using LevelSession::LevelSession;

    // The home screen past its loading bar, where the task dialog opens by itself (the day's
    // check-in was collected already).
    void Home() {
        ASSERT_EQ(Send("setpref SP_GuideNormal int 1")["ok"], true);
        ASSERT_EQ(Send(kCheckedInToday)["ok"], true);
        ASSERT_EQ(Send("waitfor BtPlay")["ok"], true);
        ASSERT_EQ(Send("wait 0.8")["ok"], true);
        ASSERT_TRUE(Found("TaskDialog/BackImage"));
    }
    bool Found(const std::string& query) { return Send("exists " + query)["found"] == true; }
    std::string Text(const std::string& query) {
        Json answer = Send("get " + query);
        return answer["ok"] == true ? answer["text"].get<std::string>() : "";
    }
    std::string PrefText(const std::string& key) {
        Json value = Send("pref " + key)["value"];
        return value.is_string() ? value.get<std::string>() : "";
    }
    std::string Clock() {
        return Send("get TimeCount/ImgTen")["picture"].dump() +
               Send("get TimeCount/ImgOne")["picture"].dump() +
               Send("get TimeCount/ImgLoading")["fill"].dump();
    }
};

TEST(TaskDriverSession, AFirstTierEarnedInTheFirstLevelIsClaimedOnceBehindAHeldClock) {
    TaskSession s(FreshTempDir("tasks-first"));
    s.Home();
    ASSERT_EQ(s.Send("tap TaskDialog/BtClose")["ok"], true);
    s.Send("wait 0.3");
    ASSERT_EQ(s.Send("tap BtPlay")["ok"], true);
    s.Send("wait 1.6");
    for (int order = 1; order <= 3; ++order) {
        ASSERT_EQ(s.Send("tap " + s.RightButton(1, 1, order))["ok"], true);
        s.Send("wait 2.5");
    }
    EXPECT_EQ(s.PrefText("Task_CurrentTaskStatus"), "101_3_1;101_6_0;101_12_0;");
    s.Next();
    EXPECT_EQ(s.Text("TaskIcon/CountImageGO/CountText"), "1");

    // The dialog covers the question: its clock stands until the dialog closes.
    s.Send("wait 0.5");
    ASSERT_EQ(s.Send("tap TaskIcon")["ok"], true);
    s.Send("wait 0.7");
    const std::string held = s.Clock();
    const int diamonds = s.Pref("Diamond");
    ASSERT_EQ(s.Send("tap TaskView0/CollectButton")["ok"], true);
    EXPECT_FALSE(s.Found("TaskView0/CollectButton")); // a second tap finds nothing to press
    s.Send("wait 2.5");                               // the star flight and the chest's first level-up
    EXPECT_EQ(s.Clock(), held);
    EXPECT_EQ(s.Pref("Diamond"), diamonds + 10);
    EXPECT_EQ(s.PrefText("Task_CurrentTaskStatus"), "101_3_2;101_6_0;101_12_0;");
    EXPECT_EQ(s.Pref("Task_CurrentGiftLevel"), 1); // 3 stars: level 1 at 2, one over
    EXPECT_EQ(s.Pref("Task_CurrentStar"), 1);
    EXPECT_EQ(s.Text("GiftFillText"), "1/4");
    EXPECT_TRUE(s.Found("TaskView0/XzImage"));
    EXPECT_FALSE(s.Found("TaskIcon/CountImageGO"));

    ASSERT_EQ(s.Send("key Escape")["ok"], true); // the back key closes it as BtClose does
    s.Send("wait 1.5");
    EXPECT_FALSE(s.Found("TaskDialog"));
    EXPECT_NE(s.Clock(), held);
}

TEST(TaskDriverSession, ADialogClosedDuringAStarFlightStillMarksItsTierClaimedOnce) {
    TaskSession s(FreshTempDir("tasks-impatient"));
    ASSERT_EQ(s.Send("setpref Diamond int 500")["ok"], true);
    ASSERT_EQ(s.Send("setpref Task_CurrentTaskData int 3")["ok"], true);
    ASSERT_EQ(s.Send("setpref Task_CurrentTaskStatus string 101_3_1;101_6_0;101_12_0;")["ok"], true);
    s.Home();
    const int diamonds = s.Pref("Diamond");
    ASSERT_EQ(s.Send("tap TaskView0/CollectButton")["ok"], true);
    ASSERT_EQ(s.Send("tap TaskDialog/BtClose")["ok"], true);
    s.Send("wait 1");
    EXPECT_EQ(s.PrefText("Task_CurrentTaskStatus"), "101_3_2;101_6_0;101_12_0;");
    EXPECT_EQ(s.Pref("Diamond"), diamonds + 10);
    ASSERT_EQ(s.Send("tap TaskIcon")["ok"], true);
    s.Send("wait 0.7");
    EXPECT_TRUE(s.Found("TaskView0/XzImage"));
    EXPECT_FALSE(s.Found("TaskView0/CollectButton"));
    EXPECT_EQ(s.Pref("Diamond"), diamonds + 10);
}

TEST(TaskDriverSession, ClaimingTheThirdTierMovesTheChainToTheNextTaskWithItsRows) {
    TaskSession s(FreshTempDir("tasks-chain"));
    ASSERT_EQ(s.Send("setpref Task_CurrentTaskData int 12")["ok"], true);
    ASSERT_EQ(s.Send("setpref Task_CurrentTaskStatus string 101_3_1;101_6_1;101_12_1;")["ok"], true);
    s.Home();
    EXPECT_EQ(s.Text("TaskView2/DescText"), "Respuestas correctas: 12");
    for (int row = 0; row < 3; ++row) {
        ASSERT_EQ(s.Send("tap TaskView" + std::to_string(row) + "/CollectButton")["ok"], true) << row;
        s.Send("wait 2.5"); // the star flight and, for the first and the third, a level-up
    }
    s.Send("wait 1.6"); // the rows go out and come back one after another
    EXPECT_EQ(s.Pref("Task_CurrentTaskID"), 102);
    // The rows went out and came back bound to the new task.
    EXPECT_EQ(s.Text("TaskView0/DescText"), "Niveles completados: 1");
    EXPECT_EQ(s.Send("get TaskView2")["alpha"], 1.0);
    EXPECT_TRUE(s.Found("TaskView0/GoButton"));
    EXPECT_EQ(s.Pref("Task_CurrentGiftLevel"), 2); // 7 stars: 2 for level 1, 4 for level 2
    EXPECT_EQ(s.Pref("Task_CurrentStar"), 1);

    // The go button starts play as the home's play button does.
    ASSERT_EQ(s.Send("tap TaskView0/GoButton")["ok"], true);
    s.Send("wait 1");
    EXPECT_EQ(s.Send("scene")["scene"], "Main");
}

TEST(TaskDriverSession, AChestRaisedToTheTopLevelOpensRevealsItsGoodsAndClosesTheDialog) {
    TaskSession s(FreshTempDir("tasks-chest"));
    ASSERT_EQ(s.Send("setpref PropHint int 5")["ok"], true);
    ASSERT_EQ(s.Send("setpref Task_CurrentGiftLevel int 4")["ok"], true);
    ASSERT_EQ(s.Send("setpref Task_CurrentStar int 9")["ok"], true);
    ASSERT_EQ(s.Send("setpref Task_CurrentTaskData int 3")["ok"], true);
    ASSERT_EQ(s.Send("setpref Task_CurrentTaskStatus string 101_3_1;101_6_0;101_12_0;")["ok"], true);
    s.Home();
    ASSERT_EQ(s.Send("tap TaskView0/CollectButton")["ok"], true);
    s.Send("wait 0.8");
    EXPECT_EQ(s.Pref("Task_CurrentGiftLevel"), 5);
    EXPECT_EQ(s.PrefText("Task_CurrentTaskStatus"), "101_3_1;101_6_0;101_12_0;"); // claimed at the end
    s.Send("wait 1.5");
    EXPECT_EQ(s.Text("GiftLvText"), "Lv5");
    EXPECT_EQ(s.PrefText("Task_CurrentTaskStatus"), "101_3_2;101_6_0;101_12_0;");
    ASSERT_EQ(s.Send("tap TaskDialog/BtClose")["ok"], true);
    s.Send("wait 0.5");

    // The next opening opens the chest first, and pays it all at once.
    const int diamonds = s.Pref("Diamond");
    const int hints = s.Pref("PropHint");
    ASSERT_EQ(s.Send("tap TaskIcon")["ok"], true);
    s.Send("wait 0.7");
    ASSERT_TRUE(s.Found("GiftPanel"));
    EXPECT_EQ(s.Text("RemainText"), "Por abrir: 3");
    EXPECT_GE(s.Pref("Diamond"), diamonds + 150);
    EXPECT_LT(s.Pref("Diamond"), diamonds + 200);
    EXPECT_EQ(s.Pref("PropHint"), hints + 2);
    EXPECT_EQ(s.Pref("Task_CurrentGiftStatus"), 2);
    s.Send("sounds");
    ASSERT_EQ(s.Send("tap GiftBtn")["ok"], true);
    ASSERT_EQ(s.Send("tap GiftBtn")["ok"], true); // the impatient player: one reveal runs
    ASSERT_EQ(s.Send("key Escape")["ok"], true);  // and the back key waits for its end
    s.Send("wait 1.5");
    EXPECT_EQ(s.Text("RemainText"), "Por abrir: 2");
    EXPECT_TRUE(s.Found("GiftPanel"));
    s.Send("wait 8");
    Json sounds = s.Send("sounds")["effects"];
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "CardOpen"), 3);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "CardClose"), 3);
    EXPECT_FALSE(s.Found("TaskDialog"));
    // The day's chain is over: nothing more counts, and the home stays clear on the next visit.
    EXPECT_EQ(s.Send("tap BtPlay")["ok"], true);
}

TEST(TaskDriverSession, AChestLeftUnopenedAtMidnightOpensFirstAndThenTheNewDayStarts) {
    TaskSession s(FreshTempDir("tasks-midnight"));
    ASSERT_EQ(s.Send("setpref PropHint int 5")["ok"], true);
    ASSERT_EQ(s.Send("clock \"2026-12-23 23:59:40\"")["ok"], true);
    ASSERT_EQ(s.Send("setpref Task_CurrentGiftLevel int 2")["ok"], true);
    ASSERT_EQ(s.Send("setpref Task_CurrentGiftStatus int 1")["ok"], true);
    s.Home();
    ASSERT_EQ(s.Send("tap TaskDialog/BtClose")["ok"], true);
    s.Send("wait 30"); // past midnight with the dialog closed: nothing notices by itself
    EXPECT_EQ(s.PrefText("Task_GiftCycle"), "2026-12-23 00:00:00");

    const int hints = s.Pref("PropHint");
    ASSERT_EQ(s.Send("tap TaskIcon")["ok"], true);
    s.Send("wait 0.7");
    ASSERT_TRUE(s.Found("GiftPanel"));
    EXPECT_EQ(s.PrefText("Task_GiftCycle"), "2026-12-24 00:00:00"); // the new cycle began as it opened
    EXPECT_EQ(s.Pref("Task_CurrentGiftLevel"), 0);
    EXPECT_EQ(s.Pref("PropHint"), hints + 1); // the level 2 chest it carried over
    ASSERT_EQ(s.Send("tap GiftBtn")["ok"], true);
    s.Send("wait 6");
    EXPECT_FALSE(s.Found("GiftPanel"));
    EXPECT_TRUE(s.Found("TaskDialog/BackImage"));
    EXPECT_EQ(s.Text("GiftLvText"), "Lv1");
    EXPECT_EQ(s.Text("TaskView0/DescText"), "Respuestas correctas: 3");
}

} // namespace
} // namespace Quenbrook::Testing
