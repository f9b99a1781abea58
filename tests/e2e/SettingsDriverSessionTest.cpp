#include "tests/support/DriverProcess.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Quenbrook::Testing {
namespace {

using Json = nlohmann::json;

struct SettingsSession {
    DriverProcess game;
    explicit SettingsSession(const std::filesystem::path& data)
        : game(data, {"--now", "2026-12-23 10:00:00", "--seed", "7"}) {}

    Json Send(const std::string& command) { return game.Send(command); }
    // The countdown as the player reads it: both digit pictures and the ring.
    std::string Clock() {
        return Send("get TimeCount/ImgTen")["picture"].dump() +
               Send("get TimeCount/ImgOne")["picture"].dump() +
               Send("get TimeCount/ImgLoading")["fill"].dump();
    }
    std::vector<std::string> EventNames() {
        std::vector<std::string> names;
        const Json answer = Send("events");
        for (const Json& e : answer["events"]) {
            if (e["service"] == "analytics") {
                names.push_back(e["name"]);
            }
        }
        return names;
    }
};

TEST(SettingsDriverSession, PauseHoldsTheQuestionClockAndBackToHomeLeavesWithItsInterstitial) {
    auto data = FreshTempDir("settings-session");
    SettingsSession s(data);
    ASSERT_TRUE(s.game.Started());
    ASSERT_EQ(s.Send("setpref SP_GuideNormal int 1")["ok"], true); // past the tutorial
    ASSERT_EQ(s.Send("waitfor BtPlay")["ok"], true);
    ASSERT_EQ(s.Send("tap BtPlay")["ok"], true);
    s.Send("wait 0.7");
    ASSERT_EQ(s.Send("scene")["scene"], "Main");
    s.Send("wait 3.4"); // the question shows and its clock has run a while
    s.EventNames();

    const std::string before = s.Clock();
    EXPECT_EQ(s.Send("tap GameHead/BtSetting")["ok"], true);
    s.Send("wait 6");
    EXPECT_EQ(s.Clock(), before);
    EXPECT_EQ(s.Send("get SettingDialog/TextTitle")["text"], "Pausa");
    EXPECT_EQ(s.Send("exists SettingDialog/BtRate")["found"], false);

    EXPECT_EQ(s.Send("tap SettingDialog/BtContinue")["ok"], true);
    s.Send("wait 2");
    EXPECT_NE(s.Clock(), before);
    EXPECT_EQ(s.EventNames(), (std::vector<std::string>{"level:click:pause", "level:click:resume"}));

    // The switches outlive the dialog.
    s.Send("tap GameHead/BtSetting");
    s.Send("wait 0.7");
    EXPECT_EQ(s.Send("tap SettingDialog/BtMusic")["ok"], true);
    EXPECT_EQ(s.Send("pref MusicStatus")["value"], 0);
    EXPECT_EQ(s.Send("exists SettingDialog/MusicOff")["found"], true);

    s.Send("ads interstitial ready");
    EXPECT_EQ(s.Send("tap SettingDialog/BtBackHome")["ok"], true);
    s.Send("wait 0.2");
    EXPECT_EQ(s.Send("scene")["scene"], "Start");
    EXPECT_EQ(s.Send("pref showadinterstitialcount")["value"], 1);
    EXPECT_TRUE(s.Send("pref LastHomeInterstitialTime")["value"].is_string());
    s.Send("quit");
}

} // namespace
} // namespace Quenbrook::Testing
