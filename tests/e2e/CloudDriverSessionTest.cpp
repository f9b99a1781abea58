// Two installs of this machine on one backend server: the first logs in with a social account and
// plays on; the second logs in with the same account and takes the saved game over.
#include "tests/support/DriverProcess.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/support/BackendClient.h"
#include "tests/support/BackendServerFixture.h"
#include "tests/support/TaskDialogOff.h"

namespace Quenbrook::Testing {
namespace {

using Json = nlohmann::json;

// The home screen of a save that has seen the tutorial and today's chest and check-in.
void ReachHome(DriverProcess& game) {
    game.Send("setpref SP_GuideNormal int 1");
    game.Send(kOpenTodaysChest);
    game.Send(kCheckedInToday);
    ASSERT_TRUE(game.Send("waitfor BtPlay 10")["ok"]);
    game.Send("wait 3");
}

// From the settings: the invitation, the network's own screen, its first account.
void LogInFromSettings(DriverProcess& game) {
    ASSERT_TRUE(game.Send("tap BtSetting")["ok"]);
    game.Send("wait 0.7");
    ASSERT_TRUE(game.Send("tap SettingDialog/BtFacebook")["ok"]);
    ASSERT_TRUE(game.Send("waitfor FacebookDialog/FirstLogin/BtLogin 2")["ok"]);
    game.Send("wait 0.7");
    ASSERT_TRUE(game.Send("tap BtLogin")["ok"]);
    ASSERT_TRUE(game.Send("waitfor SocialLogin/BtAccount0 2")["ok"]);
    ASSERT_TRUE(game.Send("tap SocialLogin/BtAccount0")["ok"]);
    game.Send("wait 0.5");
}

TEST(CloudDriverSession, TwoInstallsTakeOverOneSavedGameThroughTheServer) {
    BackendServerFixture server;
    const std::vector<std::string> online = {"--now", "2026-12-23 10:00:00", "--backend", server.Url()};

    auto first = FreshTempDir("cloud-first");
    std::string firstUid;
    {
        DriverProcess game(first, online);
        ASSERT_TRUE(game.Started());
        ReachHome(game);
        firstUid = game.Send("pref Key_fbauth_id")["value"].get<std::string>();
        ASSERT_FALSE(firstUid.empty());
        // The stand-in's backend events come from the server run now.
        bool signedIn = false;
        const Json events = game.Send("events")["events"];
        for (const Json& e : events) {
            signedIn = signedIn || (e["service"] == "backend" && e["name"] == "login");
        }
        EXPECT_TRUE(signedIn) << events.dump();

        // Progress made before the login goes up with it.
        game.Send("setpref EnglishCurrentLevel int 9");
        LogInFromSettings(game);
        // A new link: the login's diamonds.
        ASSERT_TRUE(game.Send("waitfor RewardDialog/BtOK 3")["ok"]);
        game.Send("wait 0.7");
        game.Send("tap RewardDialog/BtOK");
        game.Send("wait 3");
        EXPECT_EQ(game.Send("pref Diamond")["value"], 1000);
        EXPECT_EQ(game.Send("pref FacebookGoldReceived")["value"], 1);
        game.Send("quit");
    }

    BackendClient reader(server.Url());
    const std::string token = reader.SignUp().token;
    EXPECT_EQ(reader.Send("GET", "/uc_users/" + firstUid + "/Diamond.json", "", token).body, 1000);

    auto second = FreshTempDir("cloud-second");
    DriverProcess game(second, online);
    ASSERT_TRUE(game.Started());
    ReachHome(game);
    const std::string secondUid = game.Send("pref Key_fbauth_id")["value"].get<std::string>();
    EXPECT_NE(secondUid, firstUid);
    EXPECT_EQ(game.Send("pref Diamond")["value"], nullptr);
    LogInFromSettings(game);
    // Linked to the first install's player: the question, answered "use the saved game".
    ASSERT_TRUE(game.Send("waitfor FacebookDialog/Overwrite/BtYes 3")["ok"]);
    game.Send("wait 0.7");
    game.Send("shot /tmp/quen-cloud-overwrite.png");
    ASSERT_TRUE(game.Send("tap BtYes")["ok"]);
    ASSERT_TRUE(game.Send("waitfor BtPlay 10")["ok"]);
    game.Send("wait 1");
    EXPECT_EQ(game.Send("pref Diamond")["value"], 1000);
    EXPECT_EQ(game.Send("pref EnglishCurrentLevel")["value"], 9);
    EXPECT_EQ(game.Send("pref regTime")["value"], nullptr);
    EXPECT_EQ(reader.Send("GET", "/uc_users/" + firstUid + ".json", "", token).body, nullptr);
    EXPECT_EQ(
        reader.Send("GET", "/uc_ids/fbId/com_quenbrook_trivia/100000000000001/uid.json", "", token).body,
        secondUid);
}

TEST(CloudDriverSession, ATakeOverThatCannotReachTheServerLeavesTheQuestionOpen) {
    std::optional<BackendServerFixture> server(std::in_place);
    const std::vector<std::string> online = {"--now", "2026-12-23 10:00:00", "--backend", server->Url()};
    {
        DriverProcess game(FreshTempDir("cloud-gone-first"), online);
        ASSERT_TRUE(game.Started());
        ReachHome(game);
        LogInFromSettings(game);
        game.Send("quit");
    }
    DriverProcess game(FreshTempDir("cloud-gone-second"), online);
    ASSERT_TRUE(game.Started());
    ReachHome(game);
    game.Send("setpref Diamond int 7");
    LogInFromSettings(game);
    ASSERT_TRUE(game.Send("waitfor FacebookDialog/Overwrite/BtYes 3")["ok"]);
    game.Send("wait 0.7");
    server.reset();
    ASSERT_TRUE(game.Send("tap BtYes")["ok"]);
    game.Send("wait 0.5");
    EXPECT_EQ(game.Send("exists LoadingDialog")["found"], false);
    EXPECT_EQ(game.Send("get FloatDialog/TipText")["text"], "No se pudo conectar. Inténtalo de nuevo");
    EXPECT_EQ(game.Send("get FacebookDialog/Overwrite/BtYes")["interactable"], true);
    EXPECT_EQ(game.Send("scene")["scene"], "Start");
    EXPECT_EQ(game.Send("pref Diamond")["value"], 7);
}

} // namespace
} // namespace Quenbrook::Testing
