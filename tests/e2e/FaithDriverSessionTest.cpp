#include "tests/e2e/LevelSession.h"

#include <gtest/gtest.h>

#include <string>

namespace Quenbrook::Testing {
namespace {

bool HasAttribution(const Json& events, const std::string& token) {
    for (const Json& e : events) {
        if (e["service"] == "attribution" && e["name"] == token) {
            return true;
        }
    }
    return false;
}

std::string Text(LevelSession& s, const std::string& key) {
    Json value = s.Send("pref " + key)["value"];
    return value.is_string() ? value.get<std::string>() : std::string("<none>");
}

// Right answers fill the day's level slots at the tap, a value set from outside counts at once,
// and the next day's first start clears the day and reports the second login.
TEST(FaithDriverSession, RightAnswersFillTheDaysSlotsAndTheNextDayStartsThemAnew) {
    auto data = FreshTempDir("faith-session");
    {
        LevelSession s(data);
        ASSERT_TRUE(s.game.Started());
        s.Play();
        EXPECT_EQ(Text(s, "faith_firstDay"), "2026-12-23 00:00:00");
        EXPECT_EQ(s.Send("tap " + s.RightButton(1, 1, 1))["ok"], true);
        EXPECT_EQ(Text(s, "faith_daily"), "5,0,0,0,0,0,0,0,0,0");
        EXPECT_EQ(s.Pref("faith_dailyLevelComp"), 1);

        // The cursor set from outside: the next right answer feeds the last level slot.
        EXPECT_EQ(s.Send("setpref faith_dailyLevelComp int 5")["ok"], true);
        s.Send("wait 2.6");
        EXPECT_EQ(s.Send("tap " + s.RightButton(1, 1, 2))["ok"], true);
        EXPECT_EQ(Text(s, "faith_daily"), "5,0,0,0,0,5,0,0,0,0");
        EXPECT_EQ(s.Pref("faith_dailyLevelComp"), 6);

        // The online counter counts played seconds, one log line each.
        const int before = s.Pref("faith_onlineTime");
        s.Send("wait 3");
        EXPECT_GE(s.Pref("faith_onlineTime"), before + 2);
        bool counted = false;
        const Json lines = s.Send("log")["lines"];
        for (const Json& line : lines) {
            counted = counted ||
                      line.get<std::string>().find("[FaithManager log] OnlineTime=") != std::string::npos;
        }
        EXPECT_TRUE(counted) << lines.dump();
        EXPECT_FALSE(HasAttribution(s.Send("events")["events"], "llog2n"));
        EXPECT_EQ(s.Send("quit")["ok"], true);
        EXPECT_EQ(s.game.Finish(), 0);
    }
    {
        DriverProcess game(data, {"--now", "2026-12-24 09:00:00"});
        ASSERT_TRUE(game.Started());
        game.Send("wait 3");
        EXPECT_TRUE(HasAttribution(game.Send("events")["events"], "llog2n"));
        EXPECT_EQ(game.Send("pref faith_daily")["value"], "");
        EXPECT_EQ(game.Send("pref faith_dailyLevelComp")["value"], 0);
        EXPECT_EQ(game.Send("pref faith_lastDay")["value"], "2026-12-24 00:00:00");
        EXPECT_EQ(game.Send("pref faith_firstDay")["value"], "2026-12-23 00:00:00");
        EXPECT_EQ(game.Send("quit")["ok"], true);
        EXPECT_EQ(game.Finish(), 0);
    }
    {
        DriverProcess game(data, {"--now", "2026-12-26 09:00:00"});
        ASSERT_TRUE(game.Started());
        game.Send("wait 3");
        EXPECT_FALSE(HasAttribution(game.Send("events")["events"], "llog2n"));
        EXPECT_EQ(game.Send("quit")["ok"], true);
        EXPECT_EQ(game.Finish(), 0);
    }
}

} // namespace
} // namespace Quenbrook::Testing
