#include "tests/support/BackendServerFixture.h"
#include "tests/support/DriverProcess.h"
#include "tests/support/TaskDialogOff.h"

#include <gtest/gtest.h>

namespace Quenbrook::Testing {
namespace {

using Json = nlohmann::json;

bool HasEvent(const Json& events, const std::string& service, const std::string& name) {
    for (const Json& e : events) {
        if (e["service"] == service && e["name"] == name) {
            return true;
        }
    }
    return false;
}

// From the home screen into the first level, where the prop bar offers free diamonds for a video.
// The player has finished the tutorial, whose mask would cover the bar.
void EnterLevel(DriverProcess& game) {
    EXPECT_EQ(game.Send("setpref SP_GuideNormal int 1")["ok"], true);
    EXPECT_EQ(game.Send(kOpenTodaysChest)["ok"], true);
    EXPECT_EQ(game.Send(kCheckedInToday)["ok"], true);
    EXPECT_TRUE(game.Send("wait 3")["ok"]); // the loading bar; the ad service comes up and loads
    EXPECT_EQ(game.Send("tap BtPlay")["ok"], true);
    EXPECT_TRUE(game.Send("wait 3")["ok"]);
    EXPECT_EQ(game.Send("scene")["scene"], "Main");
}

// A fresh player's video button explains the offer first; its watch button asks for the video.
void OpenFreeDiamondVideo(DriverProcess& game) {
    EXPECT_EQ(game.Send("tap BtAd")["ok"], true);
    EXPECT_TRUE(game.Send("wait 0.7")["ok"]);
    EXPECT_EQ(game.Send("tap FreeDiamondDialog/BtWatch")["ok"], true);
}

TEST(AdDriverSession, AFreeDiamondVideoWatchedToTheEndPays) {
    auto data = FreshTempDir("driver-ads-watch");
    // The backend's events need a backend: the server, as the game meets it online.
    BackendServerFixture backend;
    DriverProcess game(data, {"--now", "2026-12-23 10:00:00", "--backend", backend.Url()});
    ASSERT_TRUE(game.Started());
    EnterLevel(game);
    game.Send("events");

    OpenFreeDiamondVideo(game);
    EXPECT_EQ(game.Send("get AdRewardedVideo/TextCountdown")["text"], "Recompensa en 5 s");
    // The video covers the game: its backdrop takes the taps.
    Json blocked = game.Send("tap BtDiamond");
    EXPECT_EQ(blocked["error"], "blocked");
    EXPECT_EQ(blocked["by"], "AdRewardedVideo/Backdrop");

    EXPECT_TRUE(game.Send("wait 5.2")["ok"]);
    EXPECT_EQ(game.Send("get AdRewardedVideo/TextCountdown")["text"], "¡Recompensa conseguida!");
    EXPECT_EQ(game.Send("tap BtAdClose")["hit"], "AdRewardedVideo/BtAdClose");
    EXPECT_EQ(game.Send("exists AdRewardedVideo")["found"], false);
    EXPECT_TRUE(game.Send("wait 2")["ok"]); // the diamonds fly to the counter
    EXPECT_EQ(game.Send("pref Diamond")["value"], 550);
    EXPECT_EQ(game.Send("pref watchrewardvideocount")["value"], 1);

    Json events = game.Send("events")["events"];
    EXPECT_TRUE(HasEvent(events, "attribution", "ad_revenue")) << events.dump();
    EXPECT_TRUE(HasEvent(events, "analytics", "asset:add")) << events.dump();
    // The diamonds paid reach the backend under its own name, with the goods id as the field.
    EXPECT_TRUE(HasEvent(events, "backend", "asset_add")) << events.dump();
    for (auto& e : events) {
        if (e["name"] == "asset:add" || e["name"] == "asset_add") {
            // The social network takes the values as they are; the other two take texts.
            EXPECT_EQ(e["fields"]["2001"], e["service"] == "social" ? Json(50) : Json("50")) << e.dump();
        }
    }
    for (const Json& e : events) {
        if (e["name"] == "ad_revenue") {
            EXPECT_EQ(e["fields"]["currency"], "USD");
        }
    }
    EXPECT_EQ(game.Send("quit")["ok"], true);
    EXPECT_EQ(game.Finish(), 0);
}

TEST(AdDriverSession, AVideoClosedEarlyPaysNothingAndNoVideoMeansNoOverlay) {
    auto data = FreshTempDir("driver-ads-early");
    DriverProcess game(data, {"--now", "2026-12-23 10:00:00"});
    ASSERT_TRUE(game.Started());
    EnterLevel(game);

    EXPECT_TRUE(game.Send("ads rewarded none")["ok"]);
    OpenFreeDiamondVideo(game);
    EXPECT_EQ(game.Send("exists AdRewardedVideo")["found"], false);
    // The player is told why nothing came, in a floating tip that goes away by itself.
    EXPECT_EQ(game.Send("get FloatDialog/TipText")["text"], "No hay ningún vídeo ahora. Prueba más tarde");
    EXPECT_TRUE(game.Send("wait 1")["ok"]);
    EXPECT_EQ(game.Send("exists FloatDialog/TipText")["found"], false);

    EXPECT_TRUE(game.Send("ads rewarded ready")["ok"]);
    EXPECT_TRUE(game.Send("tap FreeDiamondDialog/BtWatch")["ok"]);
    EXPECT_EQ(game.Send("exists AdRewardedVideo/BtAdClose")["found"], true);
    EXPECT_TRUE(game.Send("wait 2")["ok"]);
    EXPECT_EQ(game.Send("tap BtAdClose")["hit"], "AdRewardedVideo/BtAdClose");
    EXPECT_TRUE(game.Send("wait 10")["ok"]);
    EXPECT_EQ(game.Send("exists AdRewardedVideo")["found"], false);
    EXPECT_EQ(game.Send("pref Diamond")["value"], nullptr);
    EXPECT_EQ(game.Send("pref watchrewardvideocount")["value"], nullptr);
    EXPECT_EQ(game.Finish(), 0);
}

// The home asks for the banner as it starts, before the ad service is up; the first home screen of
// the run has it at the bottom of the canvas, and so does the level scene after it.
TEST(AdDriverSession, TheFirstHomeScreenOfARunShowsTheBanner) {
    auto data = FreshTempDir("driver-ads-banner");
    DriverProcess game(data, {"--now", "2026-12-23 10:00:00"});
    ASSERT_TRUE(game.Started());
    EXPECT_EQ(game.Send("exists AdBanner")["found"], false); // nothing is up yet
    EXPECT_TRUE(game.Send("waitfor HomePart 5")["ok"]);
    Json banner = game.Send("get AdBanner");
    EXPECT_EQ(banner["active"], true) << banner.dump();
    EXPECT_EQ(banner["y"], -580.0);
    EXPECT_EQ(game.Send("get AdBanner/TextAd")["active"], true);
    EXPECT_EQ(game.Send("setpref SP_GuideNormal int 1")["ok"], true);
    EXPECT_EQ(game.Send("tap BtPlay")["ok"], true);
    EXPECT_TRUE(game.Send("wait 2")["ok"]);
    EXPECT_EQ(game.Send("scene")["scene"], "Main");
    EXPECT_EQ(game.Send("get AdBanner")["active"], true);
    EXPECT_EQ(game.Finish(), 0);
}

} // namespace
} // namespace Quenbrook::Testing
