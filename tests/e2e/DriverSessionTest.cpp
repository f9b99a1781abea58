#include "tests/support/DriverProcess.h"

#include <gtest/gtest.h>

#include <algorithm>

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
    Json tree = game.Send("tree");
    ASSERT_TRUE(tree["ok"]);
    EXPECT_TRUE(Contains(tree["nodes"], "Canvas/BtDialog"));
    EXPECT_FALSE(Contains(tree["nodes"], "Canvas/WelcomeDialog")); // held inactive

    Json title = game.Send("get Canvas/TextTitle");
    EXPECT_EQ(title["text"], "Quenbrook Trivia");
    EXPECT_EQ(title["rich"], "<b>Quenbrook</b> <color=#F2B233>Trivia</color>");
    EXPECT_EQ(game.Send("get Logo")["picture"], "placeholder_logo");

    EXPECT_EQ(game.Send("tap BtDialog"), (Json{{"ok", true}, {"hit", "Canvas/BtDialog"}}));
    EXPECT_FALSE(game.Send("get WelcomeDialog/BackImage")["ok"]); // not shown for the first 0.12 s
    EXPECT_EQ(game.Send("wait 0.7")["t"], 0.7);
    Json back = game.Send("get WelcomeDialog/BackImage");
    EXPECT_EQ(back["scale"], 1.0);
    EXPECT_EQ(game.Send("get WelcomeDialog/PanelImage")["alpha"], 1.0);

    // The open dialog's backdrop takes the tap meant for the button behind it.
    Json blocked = game.Send("tap Canvas/BtDialog");
    EXPECT_EQ(blocked["error"], "blocked");
    EXPECT_EQ(blocked["by"], "Canvas/WelcomeDialog/PanelImage");

    auto shot = data / "frame.png";
    EXPECT_EQ(game.Send("shot " + shot.string()), (Json{{"ok", true}, {"w", 720}, {"h", 1280}}));
    EXPECT_GT(std::filesystem::file_size(shot), 1000u);

    EXPECT_TRUE(game.Send("key Escape")["ok"]);
    EXPECT_EQ(game.Send("exists WelcomeDialog")["found"], false);
    EXPECT_EQ(game.Send("tap BtDialog")["ok"], true);
    EXPECT_EQ(game.Send("wait 0.7")["ok"], true);
    EXPECT_EQ(game.Send("tap BtClose")["hit"], "Canvas/WelcomeDialog/BackImage/BtClose");
    EXPECT_EQ(game.Send("exists WelcomeDialog")["found"], false);

    Json sounds = game.Send("sounds");
    EXPECT_EQ(sounds["effects"], (Json{"Click", "DialogIn", "Click", "DialogIn", "Click"}));
    EXPECT_EQ(sounds["music"].get<std::string>().rfind("MusicNormal", 0), 0u);
    EXPECT_EQ(game.Send("sounds")["effects"], Json::array());
    EXPECT_TRUE(game.Send("clock \"2026-12-24 08:00:00\"")["ok"]);
    EXPECT_TRUE(game.Send("net off")["ok"]);
    EXPECT_TRUE(game.Send("log")["lines"].is_array());
    EXPECT_TRUE(game.Send("events")["events"].is_array());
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
                         "drag BtDialog 1",
                         "setpref k int x",
                         "setpref k int",
                         "setpref k bool 1",
                         "clock tomorrow",
                         "net maybe",
                         "ads banner ready",
                         "scroll BtDialog 10",
                         "type BtDialog hola",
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
    {
        std::FILE* f = std::fopen((data / "settings.db").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("this is not a database, just words that somebody wrote here", f);
        std::fclose(f);
    }
    DriverProcess game(data);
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

} // namespace
} // namespace Quenbrook::Testing

namespace Quenbrook::Testing {
namespace {

TEST(DriverSession, AFreshInstallStartsItsServicesInOrderAndShowsTheStoreDefaults) {
    auto data = FreshTempDir("driver-fresh");
    DriverProcess game(data, {"--now", "2026-12-23 09:00:00"});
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
