#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/DriverProcess.h"
#include "tests/support/TaskDialogOff.h"

namespace Quenbrook::Testing {
namespace {

using Json = nlohmann::json;

constexpr const char* kCalendar = "DialyRewardDialog/BackImage/";
constexpr const char* kGift = "DialyRewardDialog/BackImage/GiftPanel/";
constexpr const char* kWheel = "LuckyWheelDialog/BackImage/";

// One launch of the game on one calendar day, on a save that lives across launches. The day's task
// chest is opened so that nothing but the check-in follows the home screen.
struct DailySession {
    DriverProcess game;
    DailySession(const std::filesystem::path& data, const std::string& day)
        : game(data, {"--now", day + " 10:00:00", "--seed", "7"}) {
        EXPECT_EQ(Send("setpref SP_GuideNormal int 1")["ok"], true);
        EXPECT_EQ(Send(kOpenTodaysChest)["ok"], true);
        EXPECT_EQ(Send("waitfor BtPlay")["ok"], true);
    }
    Json Send(const std::string& command) { return game.Send(command); }
    int Pref(const std::string& key) {
        Json value = Send("pref " + key)["value"];
        return value.is_number() ? value.get<int>() : 0;
    }
    bool Found(const std::string& query) { return Send("exists " + query)["found"] == true; }
    std::string Text(const std::string& query) {
        Json answer = Send("get " + query);
        return answer["ok"] == true ? answer["text"].get<std::string>() : "";
    }
    // The calendar opens a moment after the home shows, and its buttons have grown in.
    void Calendar() {
        Send("wait 0.4");
        ASSERT_TRUE(Found("DialyRewardDialog/BackImage"));
        Send("wait 1.9");
    }
    void WatchVideo() {
        Send("wait 5.2");
        ASSERT_EQ(Send("tap BtAdClose")["hit"], "AdRewardedVideo/BtAdClose");
    }
    // What a fresh install reads, stored, so that the counts below read it too.
    void StoreFreshCounts() {
        for (const char* key :
             {"Diamond int 500", "PropHint int 1", "PropTime int 1", "PropDeleteAnswer int 1"}) {
            Send(std::string("setpref ") + key);
        }
    }
    int Goods() { return Pref("Diamond") + Pref("PropHint") + Pref("PropTime") + Pref("PropDeleteAnswer"); }
};

TEST(DailyDriverSession, AFirstWeekDayByDayWithMissedDaysTheVideoTheAvatarBothGiftsAndTheNextCycle) {
    const auto data = FreshTempDir("daily-week");
    int diamonds = 0;
    {
        DailySession s(data, "2026-12-23"); // a fresh install: day 1 framed
        s.StoreFreshCounts();
        s.Calendar();
        EXPECT_TRUE(s.Found(std::string(kCalendar) + "DayContainer/Day1/ImgKuang"));
        EXPECT_FALSE(s.Found(std::string(kCalendar) + "DayContainer/Day2/TextDiamondCount")); // the avatar
        diamonds = s.Pref("Diamond");
        s.Send("events");
        ASSERT_EQ(s.Send(std::string("tap ") + kCalendar + "VideoPart/BtNo")["ok"], true);
        EXPECT_EQ(s.Pref("DialyRewarded"), 1);
        s.Send("wait 2");
        EXPECT_FALSE(s.Found("DialyRewardDialog"));
        EXPECT_EQ(s.Pref("Diamond"), diamonds + 30);
        EXPECT_NE(s.Send("events").dump().find("reward:click:Collecte"), std::string::npos);
    }
    {
        DailySession s(data, "2026-12-23"); // the same day again: no calendar
        s.Send("wait 1");
        EXPECT_FALSE(s.Found("DialyRewardDialog"));
    }
    {
        DailySession s(data, "2026-12-24"); // day 2 of the first week: the avatar
        s.Calendar();
        EXPECT_FALSE(s.Found(std::string(kCalendar) + "VideoPart"));
        ASSERT_EQ(s.Send(std::string("tap ") + kCalendar + "CollectGiftPart")["ok"], true);
        s.Send("wait 1.6");
        EXPECT_EQ(s.Send("get " + std::string(kGift) + "HeadImage")["picture"], "Avatars/avatar2");
        ASSERT_EQ(s.Send(std::string("tap ") + kGift + "BtGiftCollect")["ok"], true);
        s.Send("wait 0.5");
        EXPECT_EQ(s.Pref("dialyrewardheadiconisget"), 1);
        EXPECT_EQ(s.Pref("DialyRewarded"), 2);
        EXPECT_EQ(s.Pref("Diamond"), diamonds + 30);
    }
    {
        DailySession s(data, "2026-12-25"); // day 3, doubled by a video
        s.Calendar();
        EXPECT_EQ(s.Text(std::string(kCalendar) + "VideoPart/BtVideo/TextVideoDiamond"), "120");
        ASSERT_EQ(s.Send(std::string("tap ") + kCalendar + "VideoPart/BtVideo")["ok"], true);
        s.Send("wait 2");
        ASSERT_EQ(s.Send("tap BtAdClose")["ok"], true); // closed early: nothing paid, the buttons back
        s.Send("wait 0.5");
        EXPECT_EQ(s.Pref("DialyRewarded"), 2);
        ASSERT_EQ(s.Send(std::string("tap ") + kCalendar + "VideoPart/BtVideo")["ok"], true);
        s.WatchVideo();
        s.Send("wait 2");
        EXPECT_EQ(s.Pref("Diamond"), diamonds + 30 + 120);
        EXPECT_EQ(s.Pref("DialyRewarded"), 3);
    }
    {
        DailySession s(data, "2026-12-29"); // three days missed: day 4's gift, without the video
        s.Calendar();
        const int hints = s.Pref("PropHint");
        ASSERT_EQ(s.Send(std::string("tap ") + kCalendar + "CollectGiftPart")["ok"], true);
        s.Send("wait 2");
        EXPECT_FALSE(s.Found(std::string(kGift) + "BtGiftNo")); // it comes 1.5 s after the video button
        s.Send("wait 2");
        EXPECT_EQ(s.Send("key Escape")["ok"], true); // the back key is its no-thanks button
        s.Send("wait 2");
        EXPECT_EQ(s.Pref("Diamond"), diamonds + 300);
        EXPECT_EQ(s.Pref("PropHint"), hints + 1);
        EXPECT_EQ(s.Pref("DialyRewarded"), 4);
    }
    {
        DailySession s(data, "2026-12-30"); // closed: nothing paid, shown again the same day
        s.Calendar();
        ASSERT_EQ(s.Send(std::string("tap ") + kCalendar + "BtClose")["ok"], true);
        s.Send("wait 0.5");
        EXPECT_FALSE(s.Found("DialyRewardDialog"));
        EXPECT_EQ(s.Pref("DialyRewarded"), 4);
    }
    for (const char* day : {"2026-12-30", "2026-12-31"}) {
        DailySession s(data, day);
        s.Calendar();
        ASSERT_EQ(s.Send(std::string("tap ") + kCalendar + "VideoPart/BtNo")["ok"], true);
        s.Send("wait 2");
    }
    {
        DailySession s(data, "2027-01-01"); // day 7's gift, by video
        s.Calendar();
        const int hints = s.Pref("PropHint");
        const int deletes = s.Pref("PropDeleteAnswer");
        EXPECT_EQ(s.Pref("Diamond"), diamonds + 300 + 80 + 100);
        ASSERT_EQ(s.Send(std::string("tap ") + kCalendar + "CollectGiftPart")["ok"], true);
        s.Send("wait 3.6");
        EXPECT_TRUE(s.Found(std::string(kGift) + "DropPart/DeleteObject"));
        ASSERT_EQ(s.Send(std::string("tap ") + kGift + "BtGiftVideo")["ok"], true);
        s.WatchVideo();
        s.Send("wait 2");
        EXPECT_EQ(s.Pref("Diamond"), diamonds + 480 + 500);
        EXPECT_EQ(s.Pref("PropHint"), hints + 2);
        EXPECT_EQ(s.Pref("PropDeleteAnswer"), deletes + 2);
        EXPECT_EQ(s.Pref("DialyRewarded"), 7);
    }
    {
        DailySession s(data, "2027-01-02"); // the next cycle: day 1 again, day 2 pays diamonds now
        s.Calendar();
        EXPECT_EQ(s.Pref("DialyRewarded"), 0);
        EXPECT_EQ(s.Pref("playgamefirstweek"), 1);
        EXPECT_TRUE(s.Found(std::string(kCalendar) + "DayContainer/Day1/ImgKuang"));
        EXPECT_TRUE(s.Found(std::string(kCalendar) + "DayContainer/Day2/TextDiamondCount"));
        EXPECT_FALSE(s.Found(std::string(kCalendar) + "DayContainer/Day2/ImgHeadIcon"));
    }
}

TEST(DailyDriverSession, OneFreeAndTwoVideoSpinsADayEachPaidAsShownThenClosedUntilTomorrow) {
    const auto data = FreshTempDir("daily-wheel");
    {
        DailySession s(data, "2026-12-23");
        s.StoreFreshCounts();
        s.Calendar();
        ASSERT_EQ(s.Send(std::string("tap ") + kCalendar + "BtClose")["ok"], true);
        s.Send("wait 0.5");
        EXPECT_TRUE(s.Found("BtLuckyWheel/WheelFreeObject"));
        for (int spin = 1; spin <= 3; ++spin) {
            SCOPED_TRACE(spin);
            ASSERT_EQ(s.Send("tap BtLuckyWheel")["ok"], true);
            if (spin > 1) {
                s.WatchVideo();
            }
            EXPECT_EQ(s.Pref("lunckywheelstate"), spin);
            s.Send("wait 8.0");
            EXPECT_FALSE(s.Found(std::string(kWheel) + "CloseButton"));
            EXPECT_EQ(s.Send("key Escape")["ok"], true); // nothing before the close button shows
            s.Send("wait 0.3");
            ASSERT_TRUE(s.Found(std::string(kWheel) + "CloseButton"));
            const std::string shown = s.Text(std::string(kWheel) + "WheelGiftPart/WheelCountText");
            ASSERT_EQ(shown.substr(0, 1), "x");
            const int before = s.Goods();
            ASSERT_EQ(
                s.Send(std::string("tap ") + kWheel + (spin == 2 ? "CloseButton" : "CollectButton"))["ok"],
                true);
            s.Send("wait 0.1");
            s.Send(std::string("tap ") + kWheel + "CollectButton"); // a second press credits nothing more
            s.Send("wait 2");
            EXPECT_FALSE(s.Found("LuckyWheelDialog"));
            EXPECT_EQ(s.Goods(), before + std::stoi(shown.substr(1)));
        }
        EXPECT_FALSE(s.Found("BtLuckyWheel/WheelVideoObject"));
        s.Send("sounds");
        ASSERT_EQ(s.Send("tap BtLuckyWheel")["ok"], true); // the closed wheel: a tip, nothing else
        s.Send("wait 0.3");
        EXPECT_FALSE(s.Found("LuckyWheelDialog"));
        EXPECT_EQ(s.Pref("lunckywheelstate"), 3);
        EXPECT_EQ(s.Send("sounds")["effects"].size(), 0u);
    }
    {
        DailySession s(data, "2026-12-24");
        EXPECT_EQ(s.Pref("lunckywheelstate"), 0);
        EXPECT_TRUE(s.Found("BtLuckyWheel/WheelFreeObject"));
    }
}

} // namespace
} // namespace Quenbrook::Testing
