// The parts that read remote values: the more-games list, the file-storage route, the app-update
// check. Remote values come from the backend's remote configuration.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "game/resources/ResourceValues.h"
#include "tests/game/resources/ContentServerFixture.h"
#include "tests/support/BackendServerFixture.h"

namespace Quenbrook::ContentTest {
namespace {

namespace fs = std::filesystem;

class RemoteContentTest : public ::testing::Test {
protected:
    fs::path data = Testing::FreshTempDir("remote-content");
    std::unique_ptr<Testing::BackendServerFixture> backend;
    // The backend from now on serves these values.
    void Remote(const nlohmann::json& values) {
        backend.reset();
        Testing::BackendServerFixture::Options options;
        options.remoteConfig = values;
        backend = std::make_unique<Testing::BackendServerFixture>(std::move(options));
    }
    std::string Backend() const { return backend ? backend->Url() : ""; }
    SpreaderLoader& Spreaders() { return ResourceUpdate::instance->Spreaders(); }
    static std::vector<int> LoadedIds() {
        std::vector<int> ids;
        for (const SpreaderData& item : ResourceUpdate::instance->Spreaders().SpreaderDataList()) {
            ids.push_back(item.spreader.ID);
        }
        return ids;
    }
    static nlohmann::json SpreadConf(const Server& server, int version, const std::vector<int>& ids) {
        nlohmann::json items = nlohmann::json::array();
        for (int id : ids) {
            items.push_back({{"ID", id},
                             {"pngAddress", server.Url("/png/" + std::to_string(id))},
                             {"homepage", "https://example.org/" + std::to_string(id)}});
        }
        return {{"version", version}, {"spreaders", items}};
    }
};

TEST_F(RemoteContentTest, PromotionPicturesAreCachedPerVersionAndListedInConfigurationOrder) {
    Server server(Routes{{"/png/1", Server::Response(200, Png(10))},
                         {"/png/2", Server::Response(200, Png(20))},
                         {"/png/3", Server::Response(200, "not a picture")},
                         {"/png/4", Server::Response(404, "")}});
    Remote({{"SpreadConf", SpreadConf(server, 3, {2, 3, 1, 4}).dump()}});
    {
        GameRun run(data, "", Backend());
        Spreaders().LoadSpreader();
        Spreaders().LoadSpreader(); // again, while the downloads run: nothing twice
        run.Settle();
        EXPECT_EQ(LoadedIds(), (std::vector<int>{2, 1}));
        EXPECT_EQ(run.engine->Store().GetInt(ResourceValues::SpreaderCfgVer.key), 3);
        EXPECT_FALSE(fs::exists(Spreaders().SpreadPath() / "3.png"));
        EXPECT_EQ(server.RequestsFor("/png/1"), 1);
    }
    {
        // Same version: the cache serves, only what is missing is asked for.
        GameRun run(data, "", Backend());
        run.Settle(60); // the home screen, which loads the list
        EXPECT_EQ(LoadedIds(), (std::vector<int>{2, 1}));
        EXPECT_EQ(server.RequestsFor("/png/1"), 1);
        EXPECT_EQ(server.RequestsFor("/png/4"), 2);
    }
    // A new version fetches every picture again.
    Remote({{"SpreadConf", SpreadConf(server, 4, {1, 2}).dump()}});
    GameRun run(data, "", Backend());
    run.Settle(60);
    EXPECT_EQ(LoadedIds(), (std::vector<int>{1, 2}));
    EXPECT_EQ(server.RequestsFor("/png/1"), 2);
}

TEST_F(RemoteContentTest, AMalformedConfigurationGivesNoItemsWithOneLine) {
    for (
        const std::string& conf :
        {std::string("{broken"), std::string(R"({"version":1})"),
         std::string(
             R"({"version":1,"spreaders":[{"ID":1,"pngAddress":"file:///etc/passwd","homepage":"https://a"}]})")}) {
        StoreTest::LogCapture log;
        Remote({{"SpreadConf", conf}});
        GameRun run(data, "", Backend());
        EXPECT_TRUE(LoadedIds().empty()) << conf;
        EXPECT_LE(std::count_if(log.Lines().begin(), log.Lines().end(),
                                [](const std::string& l) {
                                    return l.find("SpreadConf is malformed") != std::string::npos;
                                }),
                  1);
    }
    // Not an object at all: the defaults, and one line.
    StoreTest::LogCapture log;
    WriteFileAtomically(data / "remote_config.json", Bytes("[1, 2"));
    GameRun run(data, "", Backend());
    EXPECT_EQ(std::count_if(log.Lines().begin(), log.Lines().end(),
                            [](const std::string& l) {
                                return l.find("remote_config.json is not a JSON object") != std::string::npos;
                            }),
              1);
}

TEST_F(RemoteContentTest, TheStorageRouteRetriesThreeTimesAndStoresTheVersionOnlyWhenAllArrived) {
    const std::string pack = PackOf(OneChapterList("¿Almacén?"));
    Server good(Routes{{"/storage/upd/v1.0.0.5/LvAssets/spainlevel", Server::Response(200, pack)},
                       {"/storage/upd/v1.0.0.5/more/file", Server::Response(200, "x")}});
    Server failing(Routes{{"/storage/upd/v1.0.0.5/LvAssets/spainlevel", Server::Response(500, "")}});
    struct Case {
        const char* what;
        const Server& server;
        nlohmann::json value;
        std::string localAfter;
        int requests;
    };
    const nlohmann::json update = {
        {"ResVer", "1.0.0.5"}, {"ResSize", 10}, {"ResList", {"LvAssets/spainlevel", "more/file"}}};
    for (const Case& c :
         {Case{"all arrive", good, update, "1.0.0.5", 1},
          Case{"one keeps failing", failing, update, "1.0.0.0", 4},
          Case{"an older version",
               good,
               {{"ResVer", "0.9.0.0"}, {"ResList", {"LvAssets/spainlevel"}}},
               "1.0.0.0",
               0},
          Case{"a version that is no number",
               good,
               {{"ResVer", "2"}, {"ResList", {"LvAssets/spainlevel"}}},
               "1.0.0.0",
               0},
          Case{"an unsafe path", good, {{"ResVer", "1.0.0.5"}, {"ResList", {"/etc/x"}}}, "1.0.0.0", 0}}) {
        data = Testing::FreshTempDir("storage");
        Remote({{"APP_CFG_RES_UPD", c.value.dump()}});
        const int before = c.server.RequestsFor("/storage/upd/v1.0.0.5/LvAssets/spainlevel");
        GameRun run(data, c.server.Url("/prod"), Backend());
        StorageUpdate& storage = ResourceUpdate::instance->Storage();
        storage.InitUdp();
        storage.ResUpdateStatus();
        storage.ResUpdateStart();
        run.Settle(12);
        EXPECT_EQ(
            run.engine->Store().GetString(StorageUpdate::kLocalResVerKey, StorageUpdate::kLocalResVerDefault),
            c.localAfter)
            << c.what;
        EXPECT_EQ(c.server.RequestsFor("/storage/upd/v1.0.0.5/LvAssets/spainlevel") - before, c.requests)
            << c.what;
        EXPECT_TRUE(storage.FileList().empty()) << c.what;
        EXPECT_EQ(fs::exists(data / "upd" / "more" / "file"), c.requests == 1) << c.what;
        EXPECT_EQ(run.engine->Store().GetString(SdkManager::KEY_UUID).size(), 32u) << c.what;
        // The route's packs are opened as stored, by a name that stays in the update folder.
        WriteFileAtomically(data / "upd" / "packs" / "plain", LevelPack::Write({{"SpainLevel", Bytes("x")}}));
        EXPECT_TRUE(storage.LoadUpdatePack("plain", "packs")) << c.what;
        EXPECT_FALSE(storage.LoadUpdatePack("missing", "packs")) << c.what;
        EXPECT_FALSE(storage.LoadUpdatePack("plain", "../upd/packs")) << c.what;
    }
}

TEST_F(RemoteContentTest, TheUpdatePromptFollowsTheRemoteValueAndTheDailyLimit) {
    struct Case {
        const char* what;
        nlohmann::json update;
        std::vector<int> firstDay;
        int nextDay;
    };
    auto value = [](bool need, bool forced, const char* version, int limit) {
        return nlohmann::json{
            {"NeedUpdate", need}, {"IsForced", forced}, {"ForcedVer", version}, {"DayLimited", limit}};
    };
    for (const Case& c : {
             Case{"two a day", value(true, false, "", 2), {1, 1, 0}, 1},
             Case{"zero counts as one", value(true, false, "", 0), {1, 0, 0}, 1},
             Case{"negative: every time", value(true, false, "", -1), {1, 1, 1}, 1},
             Case{"forced at or above our version", value(true, true, "1.0.0.0", 1), {2, 2, 2}, 2},
             Case{"forced below our version: optional", value(true, true, "0.9.9.9", 1), {1, 0, 0}, 1},
             Case{"forced with no number: optional", value(true, true, "2.0", 1), {1, 0, 0}, 1},
             Case{"not needed", value(false, true, "9.0.0.0", 1), {0, 0, 0}, 0},
             Case{"malformed", "{oops", {0, 0, 0}, 0},
             Case{"a field of the wrong type",
                  {{"NeedUpdate", "yes"}, {"IsForced", false}, {"ForcedVer", ""}, {"DayLimited", 1}},
                  {0, 0, 0},
                  0},
         }) {
        data = Testing::FreshTempDir("update-prompt");
        Remote({{"APP_CFG_UPDATE", c.update.is_string() ? c.update.get<std::string>() : c.update.dump()}});
        GameRun run(data, "", Backend());
        run.engine->GetClock().SetNow({2026, 12, 24, 9, 0, 0});
        std::vector<int> firstDay;
        for (int i = 0; i < 3; ++i) {
            firstDay.push_back(SdkManager::instance->AppUpdateStatus());
        }
        EXPECT_EQ(firstDay, c.firstDay) << c.what;
        run.engine->GetClock().SetNow({2026, 12, 25, 9, 0, 0});
        EXPECT_EQ(SdkManager::instance->AppUpdateStatus(), c.nextDay) << c.what;
    }
}

} // namespace
} // namespace Quenbrook::ContentTest
