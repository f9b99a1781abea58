#include "tests/support/DriverProcess.h"
#include "tests/support/TaskDialogOff.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace Quenbrook::Testing {
namespace {

using Json = nlohmann::json;

bool Contains(const Json& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

TEST(DriverSession, PlaysTheHomeSceneLikeAPlayer) {
    auto data = FreshTempDir("driver");
    DriverProcess game(data, {"--now", "2026-12-23 10:00:00", "--seed", "7"});
    ASSERT_TRUE(game.Started());

    EXPECT_EQ(game.Send("scene"), (Json{{"ok", true}, {"scene", "Start"}}));
    // A cold start shows the loading bar first; the home screen is held back.
    Json tree = game.Send("tree");
    ASSERT_TRUE(tree["ok"]);
    EXPECT_TRUE(Contains(tree["nodes"], "Canvas/LoadingPart/LoadingBar/LoadingFill"));
    EXPECT_FALSE(Contains(tree["nodes"], "Canvas/HomePart"));
    EXPECT_FALSE(Contains(tree["nodes"], "Canvas/NoLevelDialog")); // held inactive
    EXPECT_EQ(game.Send("tap BtPlay")["error"], "not found");
    EXPECT_EQ(game.Send("get ImgLogo")["picture"], "logo_es");
    EXPECT_EQ(game.Send(kOpenTodaysChest)["ok"], true);
    EXPECT_EQ(game.Send(kCheckedInToday)["ok"], true);

    EXPECT_EQ(game.Send("wait 2.6")["t"], 2.6);
    EXPECT_EQ(game.Send("exists LoadingPart")["found"], false);
    Json level = game.Send("get Canvas/HomePart/LevelBadge/TextLevel");
    EXPECT_EQ(level["text"], "Nivel 1");

    // Past the last chapter the play button opens the all-levels-cleared dialog.
    EXPECT_TRUE(game.Send("setpref EnglishCurrentChapter int 99")["ok"]);
    EXPECT_EQ(game.Send("tap BtPlay"), (Json{{"ok", true}, {"hit", "Canvas/HomePart/BtPlay"}}));
    EXPECT_FALSE(game.Send("get NoLevelDialog/BackImage")["ok"]); // not shown for the first 0.12 s
    EXPECT_EQ(game.Send("wait 0.7")["ok"], true);
    Json back = game.Send("get NoLevelDialog/BackImage");
    EXPECT_EQ(back["scale"], 1.0);
    EXPECT_EQ(game.Send("get NoLevelDialog/PanelImage")["alpha"], 1.0);
    EXPECT_EQ(game.Send("get TipsText")["text"], "Congrats! All Level Cleared！Try More Fun Games Here:");

    // The open dialog's backdrop takes the tap meant for the button behind it.
    Json blocked = game.Send("tap Canvas/HomePart/BtPlay");
    EXPECT_EQ(blocked["error"], "blocked");
    EXPECT_EQ(blocked["by"].get<std::string>().rfind("Canvas/NoLevelDialog/", 0), 0u) << blocked.dump();

    auto shot = data / "frame.png";
    EXPECT_EQ(game.Send("shot " + shot.string()), (Json{{"ok", true}, {"w", 720}, {"h", 1280}}));
    EXPECT_GT(std::filesystem::file_size(shot), 1000u);

    EXPECT_TRUE(game.Send("key Escape")["ok"]);
    EXPECT_EQ(game.Send("exists NoLevelDialog")["found"], false);
    EXPECT_EQ(game.Send("tap BtPlay")["ok"], true);
    EXPECT_EQ(game.Send("wait 0.7")["ok"], true);
    EXPECT_EQ(game.Send("tap BtClose")["hit"], "Canvas/NoLevelDialog/BackImage/BtClose");
    EXPECT_EQ(game.Send("exists NoLevelDialog")["found"], false);
    EXPECT_EQ(game.Send("scene")["scene"], "Start");

    Json sounds = game.Send("sounds");
    // Two plays, the back key and the close button: the key clicks as the button does.
    EXPECT_EQ(sounds["effects"], (Json{"Click", "Click", "Click", "Click"}));
    EXPECT_EQ(sounds["music"].get<std::string>().rfind("MusicNormal", 0), 0u);
    EXPECT_EQ(game.Send("sounds")["effects"], Json::array());
    EXPECT_TRUE(game.Send("clock \"2026-12-24 08:00:00\"")["ok"]);
    EXPECT_TRUE(game.Send("net off")["ok"]);
    EXPECT_TRUE(game.Send("log")["lines"].is_array());
    std::vector<std::string> names;
    Json events = game.Send("events");
    for (auto& e : events["events"]) {
        if (e["service"] == "analytics" && e["name"].get<std::string>().find(':') != std::string::npos) {
            names.push_back(e["name"].get<std::string>());
        }
    }
    EXPECT_EQ(names, (std::vector<std::string>{"login:open", "login:click:play", "login:click:play"}));
    EXPECT_EQ(game.Send("quit"), (Json{{"ok", true}}));
    EXPECT_EQ(game.Finish(), 0);
}

TEST(DriverSession, BadCommandsAnswerAnErrorAndTheSessionGoesOn) {
    auto data = FreshTempDir("driver-bad");
    DriverProcess game(data);
    ASSERT_TRUE(game.Started());
    const char* bad[] = {"fly away",
                         "wait",
                         "wait -1",
                         "wait soon",
                         "tap",
                         "tap Nowhere",
                         "get Nowhere/Label",
                         "drag ImgLogo 1",
                         "",
                         "   ",
                         "setpref k int x",
                         "setpref k int",
                         "setpref k int 1e3",
                         "setpref k int 0x10",
                         "setpref k int +5",
                         "setpref k int 2.0",
                         "setpref k int 2147483648",
                         "setpref k int -2147483649",
                         "setpref k float 1e39",
                         "setpref k float -1e39",
                         "setpref k bool 1",
                         "clock tomorrow",
                         "net maybe",
                         "ads banner ready",
                         "scroll ImgLogo 10",
                         "type ImgLogo hola",
                         "key",
                         "key Teleport",
                         "shot"};
    for (const char* command : bad) {
        Json answer = game.Send(command);
        EXPECT_EQ(answer["ok"], false) << command;
        EXPECT_TRUE(answer["error"].is_string()) << command;
    }
    EXPECT_EQ(game.Send("ads rewarded ready")["ok"], true);
    EXPECT_EQ(game.Send("scene")["scene"], "Start");
    EXPECT_EQ(game.Send("pref k")["value"], nullptr); // nothing refused was stored
    // Every int is one, the ends too; a float up to the float's own limit.
    for (const char* value : {"-2147483648", "2147483647", "-0"}) {
        EXPECT_EQ(game.Send(std::string("setpref k int ") + value)["ok"], true) << value;
        EXPECT_EQ(game.Send("pref k")["value"], std::stoi(value)) << value;
    }
    EXPECT_EQ(game.Send("setpref f float 3e38")["ok"], true);
    EXPECT_TRUE(game.Send("pref f")["value"].is_number());
    EXPECT_EQ(game.Finish(), 0); // end of input is quit
}

TEST(DriverSession, SavedValuesOutliveAKillAndTheSameFolderIsTheSamePlayer) {
    auto data = FreshTempDir("driver-kill");
    {
        DriverProcess game(data);
        EXPECT_TRUE(game.Send("setpref Diamond int 125")["ok"]);
        EXPECT_TRUE(game.Send("setpref Name string \"Ana María\"")["ok"]);
        EXPECT_TRUE(game.Send("setpref Volume float 0.5")["ok"]);
        game.Kill(); // no quit, no goodbye
    }
    DriverProcess again(data);
    EXPECT_EQ(again.Send("pref Diamond")["value"], 125);
    EXPECT_EQ(again.Send("pref Name")["value"], "Ana María");
    EXPECT_EQ(again.Send("pref Volume")["value"], 0.5);
    EXPECT_EQ(again.Send("pref Nothing")["value"], nullptr);
    EXPECT_EQ(again.Finish(), 0);
}

TEST(DriverSession, ADamagedStoreIsMovedAsideAndTheGameStartsOnDefaults) {
    auto data = FreshTempDir("driver-damaged");
    WriteDamagedStore(data);
    DriverProcess game(data);
    // The line the start-up wrote about it is in the first `log`.
    const Json lines = game.Send("log")["lines"];
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const Json& line) {
        return line.get<std::string>().find("damaged") != std::string::npos;
    })) << lines.dump();
    EXPECT_EQ(game.Send("scene")["scene"], "Start");
    EXPECT_EQ(game.Send("pref Diamond")["value"], nullptr);
    EXPECT_TRUE(game.Send("setpref Diamond int 3")["ok"]);
    EXPECT_EQ(game.Finish(), 0);
    int asideCount = 0;
    for (auto& entry : std::filesystem::directory_iterator(data)) {
        asideCount += entry.path().filename().string().find("settings.db.damaged") == 0 ? 1 : 0;
    }
    EXPECT_EQ(asideCount, 1);
}

TEST(DriverSession, TheLogAndTheAnalyticsFileReplaceALinkInsteadOfWritingThroughIt) {
    auto data = FreshTempDir("driver-links");
    auto elsewhere = FreshTempDir("driver-links-target");
    const std::filesystem::path target = elsewhere / "someone-elses.txt";
    std::ofstream(target) << "untouched";
    for (const char* name : {"quenbrook.log", "analytics.jsonl"}) {
        std::filesystem::create_symlink(target, data / name);
    }
    DriverProcess game(data);
    ASSERT_TRUE(game.Started());
    EXPECT_EQ(game.Send("scene")["ok"], true);
    EXPECT_EQ(game.Finish(), 0);
    std::ifstream in(target);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "untouched");
    for (const char* name : {"quenbrook.log", "analytics.jsonl"}) {
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(data / name))) << name;
    }
    EXPECT_GT(std::filesystem::file_size(data / "analytics.jsonl"), 0u); // the services' start-up calls
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(data / "quenbrook.log.1")));
}

} // namespace
} // namespace Quenbrook::Testing

namespace Quenbrook::Testing {
namespace {

TEST(DriverSession, AFreshInstallStartsItsServicesInOrderAndShowsTheStoreDefaults) {
    auto data = FreshTempDir("driver-fresh");
    DriverProcess game(data, {"--now", "2026-12-23 09:00:00"});
    EXPECT_TRUE(game.Send("waitfor BtPlay")["ok"]); // past the loading bar
    EXPECT_EQ(game.Send("get TextDiamond")["text"], "500");
    EXPECT_EQ(game.Send("get TextLevel")["text"], "Nivel 1");
    EXPECT_EQ(game.Send("exists SdkBridge")["found"], true);

    std::vector<std::string> started;
    Json events = game.Send("events");
    for (auto& e : events["events"]) {
        if (e["kind"] == "setup") {
            started.push_back(e["service"].get<std::string>());
        }
    }
    std::vector<std::string> inOrder = {"attribution", "social", "analytics", "backend"};
    started.erase(std::unique(started.begin(), started.end()), started.end()); // one service, several calls
    EXPECT_EQ(started, inOrder);
    EXPECT_EQ(game.Send("pref Key_fbu_uuid")["value"].get<std::string>().size(), 32u);
    EXPECT_EQ(game.Finish(), 0);
}

} // namespace
} // namespace Quenbrook::Testing
