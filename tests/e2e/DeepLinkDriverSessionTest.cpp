// Deep links handed to the game as the platform would, against the backend server and without it.
#include "tests/support/DriverProcess.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/BackendServerFixture.h"

namespace Quenbrook::Testing {
namespace {

using Json = nlohmann::json;

constexpr const char* kCampaignLink =
    "deeplink https://quenbrook.example/s/qb/index.html?referrer=utm_source%3Dads%26utm_medium%3Dcpc";

// The link events as the analytics service heard them (the other services hear the same).
std::vector<Json> LinkEvents(DriverProcess& game) {
    std::vector<Json> found;
    const Json answer = game.Send("events");
    for (const Json& e : answer["events"]) {
        if (e["name"] == "custom:fb:dylink" && e["service"] == "analytics") {
            found.push_back(e);
        }
    }
    return found;
}

int LinesWith(DriverProcess& game, const std::string& part) {
    int count = 0;
    const Json answer = game.Send("log");
    for (const Json& line : answer["lines"]) {
        count += line.get<std::string>().find(part) != std::string::npos ? 1 : 0;
    }
    return count;
}

TEST(DeepLinkDriverSession, ALinkBeforeTheBackendIsUpIsHeldAndLoggedWithItsReferrerFields) {
    BackendServerFixture server;
    DriverProcess game(FreshTempDir("deeplink-online"), {"--backend", server.Url()});
    ASSERT_TRUE(game.Started());
    // Two links while the backend is still being checked: only the latest is kept.
    ASSERT_TRUE(game.Send("deeplink https://quenbrook.example/?referrer=older%3D1")["ok"]);
    ASSERT_TRUE(game.Send(kCampaignLink)["ok"]);
    game.Send("wait 3");
    std::vector<Json> events = LinkEvents(game);
    ASSERT_EQ(events.size(), 1u);
    const Json& fields = events[0]["fields"];
    EXPECT_EQ(fields["utm_source"], "ads");
    EXPECT_EQ(fields["utm_medium"], "cpc");
    EXPECT_FALSE(fields.contains("older"));

    // Once up, a link goes through at once; a refused one leaves a single line and no event.
    game.Send("log");
    ASSERT_TRUE(game.Send("deeplink https://quenbrook.example/?referrer=a%ZZ")["ok"]);
    game.Send("wait 0.1");
    EXPECT_TRUE(LinkEvents(game).empty());
    EXPECT_EQ(LinesWith(game, "OnDynamicLink"), 1);
    ASSERT_TRUE(game.Send("deeplink quenbrook://open?referrer=from%3Dmail")["ok"]);
    game.Send("wait 0.1");
    events = LinkEvents(game);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["fields"]["from"], "mail");
}

TEST(DeepLinkDriverSession, WithTheBackendOffALinkIsDroppedWithOneLine) {
    DriverProcess game(FreshTempDir("deeplink-offline"));
    ASSERT_TRUE(game.Started());
    game.Send("wait 2");
    game.Send("log");
    ASSERT_TRUE(game.Send(kCampaignLink)["ok"]);
    game.Send("wait 0.1");
    EXPECT_TRUE(LinkEvents(game).empty());
    EXPECT_EQ(LinesWith(game, "link dropped"), 1);
    EXPECT_FALSE(game.Send("deeplink")["ok"]);
}

} // namespace
} // namespace Quenbrook::Testing
