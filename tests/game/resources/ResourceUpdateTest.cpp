#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "game/resources/formats/EDTCommon.h"
#include "tests/game/resources/ContentServerFixture.h"

namespace Quenbrook::ContentTest {
namespace {

namespace fs = std::filesystem;

class ResourceUpdateTest : public ::testing::Test {
protected:
    fs::path data = Testing::FreshTempDir("res-update");
    fs::path Pack() const { return data / "upd" / "LvAssets" / "spainlevel"; }
    std::string Base(const Server& server) const { return server.Url("/prod"); }
};

TEST_F(ResourceUpdateTest, ANewerManifestReplacesTheListAndTheSameVersionFetchesNothing) {
    {
        Server server(
            {{kApp + "/manifest.json", Server::Response(200, Manifest("7", {"LvAssets/spainlevel"}))},
             {kApp + "/LvAssets/spainlevel", Server::Response(200, PackOf(OneChapterList("¿Nueva?")))}});
        GameRun run(data, Base(server));
        EXPECT_EQ(run.FirstTips(), "¿Nueva?");
        EXPECT_EQ(run.Data().NativeResVer(), "7");
        EXPECT_TRUE(fs::exists(Pack()));
    }
    // Next start: the stored pack plays and the same version downloads nothing more.
    Server server(
        Routes{{kApp + "/manifest.json", Server::Response(200, Manifest("7", {"LvAssets/spainlevel"}))}});
    GameRun run(data, Base(server));
    EXPECT_EQ(run.FirstTips(), "¿Nueva?");
    EXPECT_EQ(server.Requested(), std::vector<std::string>{kApp + "/manifest.json"});
}

TEST_F(ResourceUpdateTest, OneFailedFileKeepsTheVersionAndTheListAndIsReported) {
    Server server({{kApp + "/manifest.json",
                    Server::Response(200, Manifest("7", {"LvAssets/spainlevel", "a/one", "a/two"}))},
                   {kApp + "/LvAssets/spainlevel", Server::Response(200, PackOf(OneChapterList("¿Nueva?")))},
                   {kApp + "/a/one", Server::Response(200, "1")}});
    GameRun run(data, Base(server));
    EXPECT_EQ(run.Questions(), 720u); // still the shipped pack
    EXPECT_EQ(run.Data().NativeResVer(), "1");
    EXPECT_EQ(*ReadWholeFile(data / "upd" / "a" / "one"), Bytes("1"));
    EXPECT_EQ(run.EventNames(), std::vector<std::string>{R"(upd:level:loadfail {"level":"a/two"})"});
}

TEST_F(ResourceUpdateTest, ADamagedOrCutPackNeverReplacesTheOneThatPlays) {
    {
        Server server(
            {{kApp + "/manifest.json", Server::Response(200, Manifest("7", {"LvAssets/spainlevel"}))},
             {kApp + "/LvAssets/spainlevel", Server::Response(200, PackOf(OneChapterList("¿Siete?")))}});
        GameRun run(data, Base(server));
        ASSERT_EQ(run.FirstTips(), "¿Siete?");
    }
    const auto good = ReadWholeFile(Pack());
    std::string broken = PackOf(OneChapterList("¿Ocho?"));
    broken[broken.size() / 2] ^= 0x55;
    const std::string noList = Scrambled(LevelPack::Write({{"Other", Bytes("x")}}));
    const std::string badList = Scrambled(LevelPack::Write({{"SpainLevel", Bytes(R"({"LevelList":[]})")}}));
    const std::string whole = PackOf(OneChapterList("¿Ocho?"));
    const std::pair<const char*, std::string> cases[] = {
        {"cut under its length", Server::Cut(whole, whole.size() / 2)},
        {"a flipped byte", Server::Response(200, broken)},
        {"no level list", Server::Response(200, noList)},
        {"an empty level list", Server::Response(200, badList)},
        {"not scrambled", Server::Response(200, std::string(LevelPack::Write({}).size(), 'x'))},
        {"a server error", Server::Response(500, "oops")},
    };
    for (const auto& [what, answer] : cases) {
        Server server(
            {{kApp + "/manifest.json", Server::Response(200, Manifest("8", {"LvAssets/spainlevel"}))},
             {kApp + "/LvAssets/spainlevel", answer}});
        GameRun run(data, Base(server));
        EXPECT_EQ(run.FirstTips(), "¿Siete?") << what;
        EXPECT_EQ(run.Data().NativeResVer(), "7") << what;
        EXPECT_EQ(ReadWholeFile(Pack()), good) << what;
        EXPECT_FALSE(fs::exists(data / "upd" / "LvAssets" / "spainlevel.part")) << what;
        EXPECT_EQ(run.EventNames(),
                  std::vector<std::string>{R"(upd:level:loadfail {"level":"LvAssets/spainlevel"})"})
            << what;
    }
}

TEST_F(ResourceUpdateTest, AManifestWithOneUnsafePathIsRefusedWhole) {
    StoreTest::LogCapture log;
    Server server(Routes{{kApp + "/manifest.json",
                          Server::Response(200, Manifest("7", {"LvAssets/spainlevel", "../escape"}))}});
    GameRun run(data, Base(server));
    EXPECT_EQ(server.Requested(), std::vector<std::string>{kApp + "/manifest.json"});
    EXPECT_EQ(run.Data().NativeResVer(), "1");
    EXPECT_EQ(std::count_if(log.Lines().begin(), log.Lines().end(),
                            [](const std::string& l) {
                                return l.find("manifest refused") != std::string::npos &&
                                       l.find("\"../escape\"") != std::string::npos;
                            }),
              1);
}

TEST_F(ResourceUpdateTest, ADamagedStoredPackIsDeletedAndTheShippedOnePlays) {
    WriteFileAtomically(Pack(), Bytes("damaged"));
    {
        Server server(Routes{});
        GameRun seed(data, Base(server));
        seed.Data().SetNativeResVer("9"); // as an update would have stored it
    }
    StoreTest::LogCapture log;
    WriteFileAtomically(Pack(), Bytes("damaged again"));
    Server server(Routes{});
    GameRun run(data, Base(server));
    EXPECT_FALSE(fs::exists(Pack()));
    EXPECT_EQ(run.Questions(), 720u);
    EXPECT_EQ(run.Data().NativeResVer(), "1");
    EXPECT_EQ(
        std::count_if(log.Lines().begin(), log.Lines().end(),
                      [&](const std::string& l) { return l.find(Pack().string()) != std::string::npos; }),
        1);
}

// A question picture that only the server has.
class PictureTest : public ResourceUpdateTest {
protected:
    struct Result {
        int succ = 0;
        int fail = 0;
        std::string picture;
    };
    Result Load(GameRun& run, const std::string& name) {
        Node& node = run.engine->Scenes().SceneRoot().AddChild("Slot");
        Image& slot = node.AddComponent<Image>();
        node.SetActive(false);
        // The callbacks may run after this returns (a retry from the network panel).
        auto counts = std::make_shared<Result>();
        run.Data().LoadLevelImage(
            name, slot, [counts] { ++counts->succ; }, [counts] { ++counts->fail; });
        run.Settle(3);
        Result result = *counts;
        result.picture = slot.Picture();
        EXPECT_EQ(node.ActiveSelf(), result.succ == 1) << name;
        return result;
    }
    static std::string Route(const std::string& name) { return kApp + "/CpImages/Spain/" + name; }
};

TEST_F(PictureTest, FetchedOnceThenReadFromTheCacheAndADamagedCacheIsFetchedAgain) {
    Server server(Routes{{Route("solo"), Server::Response(200, Scrambled(Bytes(Png())))}});
    GameRun run(data, Base(server));
    Result first = Load(run, "solo");
    EXPECT_EQ(first.succ, 1);
    EXPECT_EQ(first.picture, "CpImages/solo");
    EXPECT_EQ(Load(run, "solo").succ, 1);
    EXPECT_EQ(server.RequestsFor(Route("solo")), 1);

    WriteFileAtomically(data / "upd" / "CpImages" / "solo", Bytes(Scrambled(Bytes("not a picture"))));
    EXPECT_EQ(Load(run, "solo").succ, 1);
    EXPECT_EQ(server.RequestsFor(Route("solo")), 2);
    EXPECT_EQ(*ReadWholeFile(data / "upd" / "CpImages" / "solo"), Bytes(Scrambled(Bytes(Png()))));
}

TEST_F(PictureTest, FailuresFallBackToTheBuiltInPictureOrTheCallersAction) {
    const std::string damaged = Scrambled(Bytes("\x89PNG\r\n\x1a\n broken"));
    Server server({{Route("roto"), Server::Response(200, damaged)},
                   {Route("error"), Server::Response(500, "")},
                   {Route("arca_noe"), Server::Response(500, "")},
                   {Route("lento"), ""}});
    GameRun run(data, Base(server));
    run.engine->Http().SetTimeoutSeconds(0.3f);
    for (const char* name : {"roto", "error", "lento", "../fuera"}) {
        Result r = Load(run, name);
        EXPECT_EQ(r.fail, 1) << name;
        EXPECT_EQ(r.succ, 0) << name;
        EXPECT_FALSE(fs::exists(data / "upd" / "CpImages" / name)) << name;
    }
    EXPECT_EQ(run.EventNames(), (std::vector<std::string>{R"(upd:image:loadfail {"image":"roto"})",
                                                          R"(upd:image:loadfail {"image":"error"})",
                                                          R"(upd:image:loadfail {"image":"lento"})"}));
    // A built-in picture never asks the server.
    Result native = Load(run, "arca_noe");
    EXPECT_EQ(native.succ, 1);
    EXPECT_EQ(native.picture, "LevelImages/arca_noe");
    EXPECT_EQ(server.RequestsFor(Route("arca_noe")), 0);
}

// The level scene's panel, as the loader sees it.
struct CountingPrompt : INetworkPrompt {
    int opened = 0;
    std::function<void()> retry;
    void InitNetworkPanel(std::function<void()> action) override {
        ++opened;
        retry = std::move(action);
    }
};

TEST_F(PictureTest, OfflineInTheLevelSceneTheCacheStillServesAndOnlyADownloadAsksForTheNetwork) {
    Server server({{Route("solo"), Server::Response(200, Scrambled(Bytes(Png())))},
                   {Route("otra"), Server::Response(200, Scrambled(Bytes(Png(9))))}});
    GameRun run(data, Base(server));
    EXPECT_EQ(Load(run, "solo").succ, 1);
    auto life = std::make_shared<int>(0);
    CountingPrompt prompt;
    run.Data().SetNetworkPrompt(prompt, life);
    run.engine->GetPlatform().SetNetworkOverride(false);

    EXPECT_EQ(Load(run, "solo").succ, 1); // cached: no panel
    EXPECT_EQ(prompt.opened, 0);
    EXPECT_EQ(Load(run, "otra").fail, 1);
    EXPECT_EQ(prompt.opened, 1);
    run.engine->GetPlatform().SetNetworkOverride(true);
    prompt.retry();
    run.Settle(3);
    EXPECT_EQ(server.RequestsFor(Route("otra")), 1);
}

} // namespace
} // namespace Quenbrook::ContentTest
