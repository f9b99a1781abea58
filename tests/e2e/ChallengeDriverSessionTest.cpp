#include "tests/support/DriverProcess.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace Quenbrook::Testing {
namespace {

using Json = nlohmann::json;

Json StoredList(DriverProcess& game, const std::string& key) {
    const Json answer = game.Send("pref " + key);
    EXPECT_TRUE(answer["value"].is_string()) << key;
    return answer["value"].is_string() ? Json::parse(answer["value"].get<std::string>()) : Json::array();
}

const Json* Entry(const Json& list, const std::string& nick) {
    for (const Json& entry : list) {
        if (entry["Nick"] == nick) {
            return &entry;
        }
    }
    return nullptr;
}

Json Status(const std::string& status) {
    return {{"ok", true}, {"status", status}, {"mode", "None"}};
}

TEST(ChallengeDriverSession, RivalsScheduleHeartsAndRankingsAcrossDaysAndRestarts) {
    auto data = FreshTempDir("challenge-session");
    Json noon;
    {
        DriverProcess game(data, {"--now", "2026-12-23 07:00:00", "--seed", "7"}); // a Wednesday
        ASSERT_TRUE(game.Started());
        EXPECT_EQ(game.Send("challenge"), Status("FIRST_WILL"));

        // Thirty rivals with distinct names, stored for good.
        const Json regulars = StoredList(game, "CE_ConstPlayers");
        const Json others = StoredList(game, "CE_RandomPlayers");
        EXPECT_EQ(regulars.size(), 10u);
        EXPECT_EQ(others.size(), 20u);
        std::set<std::string> names;
        for (const Json* roster : {&regulars, &others}) {
            for (const Json& rival : *roster) {
                names.insert(rival["Nick"].get<std::string>());
            }
        }
        EXPECT_EQ(names.size(), 30u);
        EXPECT_FALSE(names.contains("You"));

        // Installed on a Wednesday: Monday and Tuesday are drawn for the rivals.
        const Json week = game.Send("challenge week")["list"];
        ASSERT_EQ(week.size(), 31u);
        for (const Json& entry : week) {
            EXPECT_EQ(entry["Score"].get<int>() == 0, entry["IsMe"].get<bool>()) << entry.dump();
        }

        // The schedule to the second.
        EXPECT_TRUE(game.Send("clock \"2026-12-23 07:59:59\"")["ok"]);
        EXPECT_EQ(game.Send("challenge"), Status("FIRST_WILL"));
        game.Send("wait 1");
        EXPECT_EQ(game.Send("challenge"), Status("FIRST_ING"));
        EXPECT_EQ(game.Send("challenge today"), (Json{{"ok", true}, {"list", Json::array()}}));

        EXPECT_TRUE(game.Send("clock \"2026-12-23 12:00:00\"")["ok"]);
        EXPECT_EQ(game.Send("challenge"), Status("FIRST_DONE"));
        noon = game.Send("challenge today")["list"];
        ASSERT_EQ(noon.size(), 31u);
        EXPECT_EQ(noon[30]["IsMe"], true); // round 1 not played: last, placed far behind
        EXPECT_EQ(noon[30]["Rank"], 8000);
        EXPECT_EQ(game.Send("challenge today")["list"], noon);
        EXPECT_TRUE(game.Send("setpref CE_CurrentHeart int 5")["ok"]); // two videos watched
        EXPECT_EQ(game.Send("challenge what")["ok"], false);
        EXPECT_EQ(game.Finish(), 0);
    }
    DriverProcess game(data, {"--now", "2026-12-23 15:00:00", "--seed", "8"});
    ASSERT_TRUE(game.Started());
    EXPECT_EQ(game.Send("challenge"), Status("FIRST_DONE"));
    EXPECT_EQ(game.Send("challenge today")["list"], noon); // held across the restart
    EXPECT_EQ(game.Send("pref CE_CurrentHeart")["value"], 5);

    // The next day gives three hearts, not five more; setting the clock back gives none.
    EXPECT_TRUE(game.Send("clock \"2026-12-24 07:00:00\"")["ok"]);
    EXPECT_EQ(game.Send("challenge"), Status("FIRST_WILL"));
    EXPECT_EQ(game.Send("pref CE_CurrentHeart")["value"], 3);
    EXPECT_EQ(game.Send("pref CE_CurrentFirst")["value"], -1);
    EXPECT_TRUE(game.Send("setpref CE_CurrentHeart int 1")["ok"]);
    EXPECT_TRUE(game.Send("clock \"2026-12-23 20:00:00\"")["ok"]);
    EXPECT_EQ(game.Send("challenge"), Status("NEXT_ING"));
    EXPECT_EQ(game.Send("pref CE_CurrentHeart")["value"], 1);

    // Thursday's week, then the app stays closed until Sunday: Thursday to Saturday are drawn.
    EXPECT_TRUE(game.Send("clock \"2026-12-24 07:00:00\"")["ok"]);
    game.Send("challenge");
    const Json thursday = game.Send("challenge week")["list"];
    EXPECT_TRUE(game.Send("clock \"2026-12-27 10:00:00\"")["ok"]);
    EXPECT_EQ(game.Send("challenge"), Status("WEEK_DAY"));
    EXPECT_EQ(game.Send("pref CE_CurrentHeart")["value"], 3);
    const Json sunday = game.Send("challenge week")["list"];
    ASSERT_EQ(sunday.size(), 31u);
    for (const Json& entry : sunday) {
        const Json* before = Entry(thursday, entry["Nick"].get<std::string>());
        ASSERT_NE(before, nullptr) << entry.dump();
        const int grew = entry["Score"].get<int>() - (*before)["Score"].get<int>();
        if (entry["IsMe"].get<bool>()) {
            EXPECT_EQ(grew, 0);
        } else {
            EXPECT_GE(grew, 3 * 50) << entry.dump();
            EXPECT_LE(grew, 3 * 225) << entry.dump();
        }
    }
    EXPECT_EQ(game.Send("challenge today")["list"], Json::array()); // results day
    EXPECT_EQ(game.Finish(), 0);
}

} // namespace
} // namespace Quenbrook::Testing
