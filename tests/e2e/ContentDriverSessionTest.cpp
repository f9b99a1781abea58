// The content server and the small dialogs as a player meets them: an update then its new chapters,
// the no-network panel, the two forms of the update prompt, the more-games dialog.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/PictureDecode.h"
#include "tests/support/BackendServerFixture.h"
#include "tests/support/DriverProcess.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TaskDialogOff.h"

namespace Quenbrook::Testing {
namespace {

using Json = nlohmann::json;
using Server = Quenbrook::Test::LoopbackServer;
namespace fs = std::filesystem;

// The site the pack tool makes from content/, as make serve-content serves it.
const fs::path& Site() {
    static const fs::path site = [] {
        fs::path dir = FreshTempDir("site") / "site";
        const std::string command = std::string(QUEN_PACK_TOOL) + " site '" + dir.string() + "' 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        EXPECT_NE(pipe, nullptr);
        EXPECT_EQ(pipe ? pclose(pipe) : -1, 0);
        return dir;
    }();
    return site;
}

std::map<std::string, std::string> SiteRoutes() {
    std::map<std::string, std::string> routes;
    Server::AddFolder(routes, Site(), "");
    return routes;
}

// The backend with the given values as its remote configuration.
std::unique_ptr<BackendServerFixture> RemoteConfigBackend(const Json& values) {
    BackendServerFixture::Options options;
    options.remoteConfig = values;
    return std::make_unique<BackendServerFixture>(std::move(options));
}

std::vector<std::string> SessionArguments(const std::string& server, const std::string& backend) {
    std::vector<std::string> arguments = {"--now", "2026-12-23 10:00:00", "--seed",
                                          "7",     "--content-server",    server};
    if (!backend.empty()) {
        arguments.insert(arguments.end(), {"--backend", backend});
    }
    return arguments;
}

struct Session {
    DriverProcess game;
    Session(const fs::path& data, const std::string& server, const std::string& backend = "")
        : game(data, SessionArguments(server, backend)) {
        game.Send(kOpenTodaysChest);
        game.Send(kCheckedInToday);
    }
    Json Send(const std::string& command) { return game.Send(command); }
    bool Active(const std::string& query) { return Send("exists " + query)["found"] == true; }
    std::vector<std::string> Logged(const std::string& part) {
        std::vector<std::string> found;
        const Json answer = Send("log");
        for (const Json& line : answer["lines"]) {
            if (line.get<std::string>().find(part) != std::string::npos) {
                found.push_back(line);
            }
        }
        return found;
    }
    // Straight into a level of the first server-only chapter.
    void PlayChapter61() {
        Send("setpref SP_GuideNormal int 1");
        Send("setpref EnglishCurrentChapter int 61");
        Send("setpref EnglishCurrentLevel int 1");
        ASSERT_EQ(Send("waitfor BtPlay")["ok"], true);
        ASSERT_EQ(Send("tap BtPlay")["ok"], true);
        Send("wait 1");
        ASSERT_EQ(Send("scene")["scene"], "Main");
    }
    std::string Clock() {
        return Send("get TimeCount/ImgTen")["picture"].dump() +
               Send("get TimeCount/ImgOne")["picture"].dump();
    }
};

TEST(ContentDriverSession, AnUpdateBringsTheNewChaptersAndTheirServerPictures) {
    Server server(SiteRoutes());
    const fs::path data = FreshTempDir("content-update");
    {
        Session s(data, server.Url("/prod"));
        s.Send("wait 1");
        EXPECT_EQ(s.Send("pref qb_NativeResVer")["value"], "2");
        s.PlayChapter61();
        s.Send("wait 2");
        EXPECT_EQ(s.Send("get ImageTips")["picture"], "CpImages/canastillo_fruta");
        EXPECT_NE(s.Send("get TextTips2")["text"].get<std::string>().find("canastillo"), std::string::npos);
        EXPECT_EQ(s.Send("quit")["ok"], true);
    }
    // The server gone, the player comes back: the downloaded chapters and the cached picture play.
    Session s(data, "http://127.0.0.1:" + std::to_string(Server::UnusedPort()) + "/prod");
    s.PlayChapter61();
    s.Send("wait 2");
    EXPECT_EQ(s.Send("get ImageTips")["picture"], "CpImages/canastillo_fruta");
    EXPECT_EQ(s.Send("get TextNet")["active"], Json());
}

TEST(ContentDriverSession, TheNetworkPanelHoldsTheClockGivesThreeRetriesAndLoadsOnceTheNetworkIsBack) {
    Server server(SiteRoutes());
    const fs::path data = FreshTempDir("content-offline");
    Session s(data, server.Url("/prod"));
    s.Send("wait 1"); // the update arrives
    s.Send("net off");
    s.PlayChapter61();
    ASSERT_EQ(s.Send("waitfor NetworkPanel/RetryButton 3")["ok"], true);
    EXPECT_EQ(s.Send("get NetworkPanel/TitleText")["text"], "Error de conexión");
    EXPECT_EQ(s.Send("get NetworkPanel/RetryText")["text"], "Reintentar");
    const std::string held = s.Clock();
    s.Send("wait 5");
    EXPECT_EQ(s.Clock(), held);
    s.Send("key Escape"); // no way out but the panel's buttons
    EXPECT_TRUE(s.Active("NetworkPanel/QuitButton"));

    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(s.Send("tap NetworkPanel/RetryButton")["ok"], true);
        s.Send("wait 0.7");
    }
    s.Send("net on");
    EXPECT_EQ(s.Send("tap NetworkPanel/RetryButton")["ok"], true);
    s.Send("wait 1");
    EXPECT_FALSE(s.Active("NetworkPanel"));
    EXPECT_EQ(s.Send("get ImageTips")["picture"], "CpImages/canastillo_fruta");
    s.Send("wait 2");
    EXPECT_NE(s.Clock(), held); // the question's clock runs again
}

TEST(ContentDriverSession, ThreeFailedRetriesLeaveOnlyQuitting) {
    Server server(SiteRoutes());
    const fs::path data = FreshTempDir("content-quit");
    Session s(data, server.Url("/prod"));
    s.Send("wait 1");
    s.Send("net off");
    s.PlayChapter61();
    ASSERT_EQ(s.Send("waitfor NetworkPanel/RetryButton 3")["ok"], true);
    for (int i = 0; i < 3; ++i) {
        s.Send("tap NetworkPanel/RetryButton");
        s.Send("wait 0.7");
    }
    EXPECT_FALSE(s.Active("NetworkPanel/RetryButton"));
    EXPECT_EQ(s.Send("tap NetworkPanel/QuitButton")["ok"], true);
    EXPECT_EQ(s.game.Finish(), 0);
}

TEST(ContentDriverSession, BothFormsOfTheUpdatePrompt) {
    struct Case {
        bool forced;
        const char* title;
        const char* go;
    };
    for (const Case& c : {Case{true, "Welcome Back", "UPDATE"}, Case{false, "Note", "GO NOW"}}) {
        const fs::path data = FreshTempDir("update-prompt");
        auto backend = RemoteConfigBackend(
            {{"APP_CFG_UPDATE",
              Json{{"NeedUpdate", true}, {"IsForced", c.forced}, {"ForcedVer", "1.0.0.0"}, {"DayLimited", 1}}
                  .dump()},
             {"APP_CFG_LINK_DOWNLOAD", "https://example.org/quenbrook"}});
        Session s(data, "http://127.0.0.1:9/prod", backend->Url());
        ASSERT_EQ(s.Send("waitfor UpdateDialog/BtGo 5")["ok"], true) << c.title;
        s.Send("wait 1");
        EXPECT_EQ(s.Send("get UpdateDialog/TextTile")["text"], c.title);
        EXPECT_EQ(s.Send("get UpdateDialog/TextGo")["text"], c.go);
        EXPECT_EQ(s.Active("UpdateDialog/BtExit"), c.forced);
        EXPECT_EQ(s.Active("UpdateDialog/BtNo"), !c.forced);
        s.Logged("");
        EXPECT_EQ(s.Send("tap UpdateDialog/BtGo")["ok"], true);
        EXPECT_EQ(s.Logged("would open").size(), 1u);
        s.Send("key Escape");
        s.Send("tap UpdateDialog/PanelImage"); // the backdrop
        s.Send("wait 1");
        EXPECT_EQ(s.Active("UpdateDialog"), c.forced) << c.title;
        if (c.forced) {
            EXPECT_EQ(s.Send("tap UpdateDialog/BtExit")["ok"], true);
            EXPECT_EQ(s.game.Finish(), 0);
        }
    }
}

TEST(ContentDriverSession, TheMoreGamesDialogShowsEachLoadedItemOnceEveryTime) {
    DecodedPicture picture{4, 4, std::vector<uint8_t>(64, 120)};
    const fs::path pngFile = FreshTempDir("promo") / "p.png";
    WritePng(pngFile, picture);
    std::ifstream in(pngFile, std::ios::binary);
    const std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Server server(std::map<std::string, std::string>{{"/a.png", Server::Response(200, png)},
                                                     {"/b.png", Server::Response(200, png)}});
    const fs::path data = FreshTempDir("more-games");
    Json items = Json::array();
    for (const char* id : {"a", "b"}) {
        items.push_back({{"ID", items.size() + 1},
                         {"pngAddress", server.Url(std::string("/") + id + ".png")},
                         {"homepage", std::string("https://example.org/") + id}});
    }
    auto backend = RemoteConfigBackend({{"SpreadConf", Json{{"version", 1}, {"spreaders", items}}.dump()}});
    // Logged in to the social network, the player sees more games every time in the place the
    // two buttons share.
    std::ofstream(data / "social_session.json") << R"({"userId":"100000000000001"})";
    Session s(data, "http://127.0.0.1:9/prod", backend->Url());
    s.Send("wait 4");
    s.Send("setpref SP_GuideNormal int 1");
    for (int visit = 0; visit < 2; ++visit) {
        ASSERT_TRUE(s.Active("BtMoreGames")) << visit;
        EXPECT_EQ(s.Send("tap BtMoreGames")["ok"], true);
        s.Send("wait 1");
        EXPECT_TRUE(s.Active("SpreadDialog/BtItem0"));
        EXPECT_TRUE(s.Active("SpreadDialog/BtItem1"));
        EXPECT_FALSE(s.Active("SpreadDialog/BtItem2"));
        EXPECT_FALSE(s.Active("SpreadDialog/BtItem"));
        EXPECT_FALSE(s.Active("SpreadDialog/TextEmpty"));
        s.Logged("");
        EXPECT_EQ(s.Send("tap SpreadDialog/BtItem1")["ok"], true);
        EXPECT_EQ(s.Logged("would open https://example.org/b").size(), 1u);
        EXPECT_EQ(s.Send("tap SpreadDialog/BtClose")["ok"], true);
        s.Send("wait 1");
        EXPECT_FALSE(s.Active("SpreadDialog"));
    }
}

} // namespace
} // namespace Quenbrook::Testing
