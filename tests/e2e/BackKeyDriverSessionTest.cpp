#include "tests/support/DriverProcess.h"
#include "tests/support/TaskDialogOff.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace Quenbrook::Testing {
namespace {

using Json = nlohmann::json;

// What a player and the game's records see after a press, read through the driver.
struct Seen {
    std::string scene;
    std::vector<std::string> open;
    bool clockMoves = false;
    std::vector<std::string> events;
    std::vector<std::string> sounds;
    bool operator==(const Seen&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Seen& s) {
    out << s.scene << " open:";
    for (const std::string& name : s.open) {
        out << " " << name;
    }
    out << " clock " << (s.clockMoves ? "runs" : "stands") << " events";
    for (const std::string& name : s.events) {
        out << " " << name;
    }
    out << " sounds";
    for (const std::string& name : s.sounds) {
        out << " " << name;
    }
    return out;
}

struct BackSession {
    DriverProcess game;
    explicit BackSession(const std::filesystem::path& data)
        : game(data, {"--now", "2026-12-23 10:00:00", "--seed", "7"}) {}

    Json Send(const std::string& command) { return game.Send(command); }
    void Home() {
        ASSERT_EQ(Send("setpref SP_GuideNormal int 1")["ok"], true); // past the tutorial
        ASSERT_EQ(Send(kOpenTodaysChest)["ok"], true);
        ASSERT_EQ(Send(kCheckedInToday)["ok"], true);
        ASSERT_EQ(Send("waitfor BtPlay")["ok"], true);
    }
    // A level whose question clock has been running a while.
    void Level() {
        Home();
        ASSERT_EQ(Send("tap BtPlay")["ok"], true);
        Send("wait 4");
        ASSERT_EQ(Send("scene")["scene"], "Main");
    }
    std::string Clock() {
        return Send("get TimeCount/ImgTen")["picture"].dump() +
               Send("get TimeCount/ImgOne")["picture"].dump() +
               Send("get TimeCount/ImgLoading")["fill"].dump();
    }
    void Forget() {
        Send("events");
        Send("sounds");
    }
    Seen Look() {
        Seen s;
        s.scene = Send("scene")["scene"];
        for (const char* dialog : {"SettingDialog", "ThemeDialog", "QuitDialog", "NoLevelDialog"}) {
            if (Send(std::string("exists ") + dialog)["found"] == true) {
                s.open.emplace_back(dialog);
            }
        }
        // Kept in locals: a loop over a member of the answer would outlive the answer.
        const Json events = Send("events");
        for (const Json& e : events["events"]) {
            if (e["service"] == "analytics") {
                s.events.push_back(e["name"]);
            }
        }
        const Json sounds = Send("sounds");
        for (const Json& effect : sounds["effects"]) {
            s.sounds.push_back(effect);
        }
        if (s.scene == "Main") {
            const std::string before = Clock();
            Send("wait 2");
            s.clockMoves = Clock() != before;
        }
        return s;
    }
};

struct DriverBackCase {
    const char* name;
    bool level;
    // Driver commands that bring the game to the press.
    std::vector<std::string> open;
    // What the key must act as.
    std::string tap;
    // The dialog open afterwards ("" for none), so that both sides cannot agree by doing nothing.
    std::string openAfter;
};

std::ostream& operator<<(std::ostream& out, const DriverBackCase& c) {
    return out << c.name;
}

Seen Press(const DriverBackCase& c, bool back) {
    BackSession s(FreshTempDir("back-driver"));
    EXPECT_TRUE(s.game.Started());
    if (c.level) {
        s.Level();
    } else {
        s.Home();
    }
    for (const std::string& command : c.open) {
        EXPECT_EQ(s.Send(command)["ok"], true) << command;
    }
    s.Forget();
    EXPECT_EQ(s.Send(back ? std::string("key Escape") : "tap " + c.tap)["ok"], true);
    s.Send("wait 1");
    Seen seen = s.Look();
    s.Send("quit");
    return seen;
}

struct BackKeyDriverTable : ::testing::TestWithParam<DriverBackCase> {};

TEST_P(BackKeyDriverTable, KeyEscapeDoesWhatTheButtonDoes) {
    const DriverBackCase& c = GetParam();
    const Seen backed = Press(c, true);
    EXPECT_EQ(backed.open,
              c.openAfter.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.openAfter})
        << backed;
    EXPECT_EQ(backed, Press(c, false));
}

const DriverBackCase kDriverCases[] = {
    {"LevelWithNothingOpenPauses", true, {}, "GameHead/BtSetting", "SettingDialog"},
    // The pause closed by the key gives the clock back, as its close button does.
    {"PauseDialog", true, {"tap GameHead/BtSetting", "wait 0.7"}, "SettingDialog/BtClose", ""},
    {"ThemeDialog",
     true,
     {"tap GameHead/BtSetting", "wait 0.7", "tap SettingDialog/BtTheme", "wait 0.7"},
     "ThemeDialog/CloseButton",
     ""},
    {"QuitDialogOpenedByTheKey", false, {"key Escape", "wait 0.7"}, "QuitDialog/BtNo", ""},
    {"HomeSettings", false, {"tap BtSetting", "wait 0.7"}, "SettingDialog/BtClose", ""},
};

INSTANTIATE_TEST_SUITE_P(DriverSession, BackKeyDriverTable, ::testing::ValuesIn(kDriverCases),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
} // namespace Quenbrook::Testing
