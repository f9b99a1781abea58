// Sign-in, the cloud record, the link of a social account and the take-over of a saved game, each
// against the real backend server on a free port.
#include <fstream>
#include <optional>
#include <regex>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Node.h"
#include "engine/store/SqliteSettingsStore.h"
#include "engine/ui/Button.h"
#include "game/services/SdkManager.h"
#include "tests/engine/store/StoreTestSupport.h"
#include "tests/support/BackendClient.h"
#include "tests/support/BackendServerFixture.h"

namespace Quenbrook {
namespace {

using StoreTest::LogCapture;
using StoreTest::TempDir;
using Json = nlohmann::json;

constexpr const char* kAccount0 = "100000000000001";
constexpr LocalDateTime kFirstDay{2026, 12, 24, 9, 0, 0};
constexpr const char* kAdminKey = "operator-key";

// Log lines from index `from` on that hold `part`.
int LinesWith(const StoreTest::LogCapture& log, size_t from, const std::string& part) {
    int count = 0;
    for (size_t i = from; i < log.Lines().size(); ++i) {
        count += log.Lines()[i].find(part) != std::string::npos ? 1 : 0;
    }
    return count;
}

struct CloudFixture : ::testing::Test {
    TempDir content;
    TempDir databaseDir;
    std::optional<Testing::BackendServerFixture> server;
    std::optional<Testing::BackendClient> reader;
    std::string readerToken;
    std::unique_ptr<Engine> engine;
    LogCapture log;
    Json config = {{"FirebaseEnabled", true},
                   {"FirebaseDbEnabled", true},
                   {"FirebaseDataEnabled", true},
                   {"FirebaseEventEnabled", true}};

    CloudFixture() { StartServer(); }
    ~CloudFixture() override { End(); }

    // A server on the fixture's own database file, so that a restarted one keeps what was stored.
    void StartServer(std::optional<Json> remoteConfig = std::nullopt) {
        reader.reset();
        server.reset();
        Testing::BackendServerFixture::Options options;
        options.database = "sqlite:" + (databaseDir.Path() / "backend.db").string();
        options.remoteConfig = std::move(remoteConfig);
        options.adminKey = kAdminKey;
        server.emplace(std::move(options));
        reader.emplace(server->Url());
        readerToken = reader->SignUp().token;
    }
    // The value at a database path ("/uc_users/X"), as any signed-in reader sees it.
    Json Read(const std::string& path) {
        Testing::BackendReply reply = reader->Send("GET", path + ".json", "", readerToken);
        EXPECT_EQ(reply.status, 200) << path;
        return reply.body;
    }
    static std::string LinkPath() { return std::string("/uc_ids/fbId/com_quenbrook_trivia/") + kAccount0; }

    // One install's run: a new world on the data folder, started and settled.
    SdkManager& Boot(const std::filesystem::path& data, LocalDateTime now = kFirstDay) {
        SdkManager& sdk = Launch(data, now);
        Settle();
        return sdk;
    }
    // The same, with no frame run yet.
    SdkManager& Launch(const std::filesystem::path& data, LocalDateTime now = kFirstDay) {
        End();
        std::filesystem::create_directories(content.Path() / "config");
        Json written = config;
        written["BackendUrl"] = server->Url();
        std::ofstream(content.Path() / "config" / "sdk_config.json") << written.dump();
        EngineSetup setup;
        setup.shippedDir = content.Path();
        setup.persistentDir = data;
        setup.store = std::make_unique<SqliteSettingsStore>(data / "settings.db");
        engine = std::make_unique<Engine>(std::move(setup));
        engine->GetClock().SetNow(now);
        SdkManager& sdk = SdkManager::CreateIfMissing();
        sdk.InitSdk();
        return sdk;
    }
    void End() {
        if (engine) {
            engine->Store().Save();
            SdkManager::DestroyInstance();
            engine.reset();
        }
    }
    // Frames until the backend has answered everything, as the driver plays them.
    void Settle(int frames = 8) {
        for (int i = 0; i < frames; ++i) {
            Frame();
        }
    }
    void Frame() {
        engine->Http().WaitForInFlight(std::chrono::milliseconds(3000));
        engine->Step(1.0f / 60.0f);
    }
    SdkManager& Sdk() { return *SdkManager::instance; }
    ISettingsStore& Store() { return engine->Store(); }

    // Logs in on the social network's own screen with its first account; the link check's code.
    int LogIn() {
        int code = -1;
        Sdk().FBLogin([&code](int c) { code = c; });
        Settle(2);
        Node* account = engine->Scenes().PersistentRoot().FindDeep("BtAccount0");
        if (account) {
            account->GetComponent<Button>()->Click();
        }
        Settle();
        return code;
    }
};

TEST_F(CloudFixture, ANewInstallSignsUpAndAReturningOneSignsInAsTheSameUser) {
    TempDir a;
    std::string uid = Boot(a.Path()).Uid();
    ASSERT_TRUE(std::regex_match(uid, std::regex("[A-Za-z0-9]{28}"))) << uid;
    EXPECT_EQ(Store().GetString(SdkManager::KEY_FBAUTH_ID), uid);
    const int64_t first = kFirstDay.ToSeconds();
    // The push token comes before the sign-in, so the new record already holds it.
    const std::string pushToken = Store().GetString(SdkManager::KEY_FCM_TOKEN);
    EXPECT_TRUE(std::regex_match(pushToken, std::regex("[0-9a-f]{64}"))) << pushToken;
    EXPECT_EQ(Read("/uc_users/" + uid),
              (Json{{"regTime", first}, {"lastLoginTime", first}, {"token", pushToken}, {"afid", ""}}));
    // The "login" event names the device by a hash made for this app, never by the machine's id.
    Json login;
    for (const auto& call : Sdk().Recorder().Pending()) {
        if (call["service"] == "backend" && call["name"] == "login") {
            login = call["fields"];
        }
    }
    ASSERT_TRUE(login.is_object());
    EXPECT_EQ(login["uid"], uid);
    std::string machineId;
    std::ifstream("/etc/machine-id") >> machineId;
    EXPECT_NE(login["deviceID"], machineId);
    EXPECT_TRUE(std::regex_match(login["deviceID"].get<std::string>(), std::regex("[0-9a-f]{32}|unknown")));
    for (const std::string& line : log.Lines()) {
        EXPECT_EQ(line.find(Store().GetString(SdkManager::KEY_FBAUTH_TOKEN)), std::string::npos) << line;
    }

    LocalDateTime later = kFirstDay;
    later.hour += 3;
    EXPECT_EQ(Boot(a.Path(), later).Uid(), uid);
    EXPECT_EQ(Read("/uc_users/" + uid + "/regTime"), first);
    EXPECT_EQ(Read("/uc_users/" + uid + "/lastLoginTime"), later.ToSeconds());

    // A token the backend does not know (another server, a wiped database) signs up anew.
    Store().SetString(SdkManager::KEY_FBAUTH_TOKEN, std::string(64, 'a'));
    const std::string again = Boot(a.Path()).Uid();
    EXPECT_FALSE(again.empty());
    EXPECT_NE(again, uid);
}

TEST_F(CloudFixture, APushTokenIsKeptAcrossStartsAndItsQueueIsFetchedEveryMinute) {
    TempDir a;
    Boot(a.Path());
    const std::string token = Store().GetString(SdkManager::KEY_FCM_TOKEN);
    ASSERT_EQ(token, Sdk().FcmToken());
    const auto queue = [this, &token](const Json& message) {
        const Json send = {{"token", token}, {"message", message}};
        EXPECT_EQ(reader->Send("POST", "/push/send", send.dump(), kAdminKey).status, 200);
    };
    queue({{"from", "ops"},
           {"notification", {{"title", "Hola"}, {"body", "Nuevo nivel"}, {"channel_id", "news"}}},
           {"data", {{"chapter", "3"}}}});
    queue({{"notification", {{"title", "Dos"}, {"body", "b"}}}, {"from", ""}});
    const size_t from = log.Lines().size();
    for (int i = 0; i < 58 * 60; ++i) {
        engine->Step(1.0f / 60.0f);
    }
    Settle();
    EXPECT_EQ(LinesWith(log, from, "OnMessageReceived"), 0);
    for (int i = 0; i < 2 * 60; ++i) {
        Frame();
    }
    EXPECT_EQ(LinesWith(log, from, "notification title=Hola body=Nuevo nivel"), 1);
    EXPECT_EQ(LinesWith(log, from, "notification android channel_id=news"), 1);
    EXPECT_EQ(LinesWith(log, from, "notification from=ops"), 1);
    EXPECT_EQ(LinesWith(log, from, "data: chapter: 3"), 1);
    EXPECT_EQ(LinesWith(log, from, "notification title=Dos"), 1);
    // An empty sender is left out.
    EXPECT_EQ(LinesWith(log, from, "notification from="), 1);

    // The key that reads the queue is never logged.
    const std::string key = Store().GetString(SdkManager::KEY_FCM_KEY);
    ASSERT_EQ(key.size(), 64u);
    EXPECT_EQ(LinesWith(log, 0, key), 0);

    // The next start keeps the token the backend still knows.
    Boot(a.Path());
    EXPECT_EQ(Store().GetString(SdkManager::KEY_FCM_TOKEN), token);
}

TEST_F(CloudFixture, APushMessageThatIsNotAnObjectIsSkippedWithOneLine) {
    TempDir a;
    Boot(a.Path());
    const size_t from = log.Lines().size();
    for (const Json& message : {Json::array({1}), Json("text"), Json(nullptr)}) {
        Sdk().OnMessageReceived(message);
    }
    EXPECT_EQ(LinesWith(log, from, "skipped a message that is not a JSON object"), 3);
    EXPECT_EQ(log.Lines().size(), from + 3);
}

TEST_F(CloudFixture, GameValuesReachTheRecordOnlyWhileLoggedInWithDatabaseAndSavingOn) {
    struct Case {
        bool loggedIn, database, saving, written;
    };
    for (const Case& c : {Case{true, true, true, true}, Case{false, true, true, false},
                          Case{true, false, true, false}, Case{true, true, false, false}}) {
        SCOPED_TRACE(::testing::Message() << c.loggedIn << c.database << c.saving);
        TempDir data;
        config["FirebaseDbEnabled"] = c.database;
        config["FirebaseDataEnabled"] = c.saving;
        const std::string uid = Boot(data.Path()).Uid();
        if (c.loggedIn) {
            LogIn();
        }
        Sdk().SavePlayerData("Diamond", 4321);
        Settle(2);
        EXPECT_EQ(Read("/uc_users/" + uid + "/Diamond"), c.written ? Json(4321) : Json(nullptr));
    }
}

TEST_F(CloudFixture, WritesGoOutInTheOrderMadeAndAllEndWithinOneFrame) {
    TempDir data;
    const std::string uid = Boot(data.Path()).Uid();
    LogIn();
    for (int i = 1; i <= 30; ++i) {
        Sdk().SavePlayerData("Diamond", i);
    }
    Sdk().SavePlayerData("DialyRewardedTime", std::string("2026-12-24"));
    Frame();
    EXPECT_EQ(Read("/uc_users/" + uid + "/Diamond"), 30);
    EXPECT_EQ(Read("/uc_users/" + uid + "/DialyRewardedTime"), "2026-12-24");
}

TEST_F(CloudFixture, ASecondDeviceTakesOverTheSavedGameOfTheSocialAccount) {
    TempDir a, b;
    const std::string first = Boot(a.Path()).Uid();
    Store().SetInt("Diamond", 1234);
    Store().SetString("DialyRewardedTime", "20261224");
    Store().SetInt("EnglishCurrentLevel", 7);
    Store().SetInt("NotMirrored", 5);
    ASSERT_EQ(LogIn(), 1);
    EXPECT_EQ(Read(LinkPath()), (Json{{"afid", ""}, {"uid", first}}));
    // The values made before the login reach the record with it; unmirrored ones never do.
    EXPECT_EQ(Read("/uc_users/" + first + "/Diamond"), 1234);
    EXPECT_EQ(Read("/uc_users/" + first + "/NotMirrored"), nullptr);
    int again = -1;
    Sdk().CheckLoginUserId(kAccount0, [&again](int code) { again = code; });
    Settle(2);
    EXPECT_EQ(again, 0);
    const Json firstRecord = Read("/uc_users/" + first);

    const std::string second = Boot(b.Path()).Uid();
    Store().SetInt("Diamond", 5);
    ASSERT_EQ(LogIn(), 2);
    EXPECT_EQ(Sdk().TmpOldUid(), first);
    const Json secondToken = Read("/uc_users/" + second + "/token");
    bool done = false;
    Sdk().FBLoadGameData(1, [&done] { done = true; });
    Settle();
    ASSERT_TRUE(done);
    EXPECT_EQ(Read(LinkPath() + "/uid"), second);
    EXPECT_EQ(Read("/uc_users/" + first), nullptr);
    EXPECT_EQ(Sdk().TmpOldUid(), "");
    const Json taken = Read("/uc_users/" + second);
    EXPECT_EQ(taken["Diamond"], 1234);
    EXPECT_EQ(taken["regTime"], firstRecord["regTime"]);
    EXPECT_EQ(taken["token"], secondToken); // this device's push token and reserved id stay its own

    std::optional<SdkManager::PlayerData> data;
    Sdk().GetPlayerData([&data](const SdkManager::PlayerData& got) { data = got; });
    Settle(2);
    ASSERT_TRUE(data);
    size_t linesBefore = log.Lines().size();
    EXPECT_EQ(Sdk().RestorePlayerData(*data), 3);
    EXPECT_EQ(Store().TypeOf("Diamond"), ISettingsStore::ValueType::Int);
    EXPECT_EQ(Store().GetInt("Diamond"), 1234);
    // Digits under a text key stay text.
    EXPECT_EQ(Store().TypeOf("DialyRewardedTime"), ISettingsStore::ValueType::String);
    EXPECT_EQ(Store().GetString("DialyRewardedTime"), "20261224");
    EXPECT_EQ(Store().GetInt("EnglishCurrentLevel"), 7);
    EXPECT_FALSE(Store().HasKey("regTime"));
    ASSERT_EQ(log.Lines().size(), linesBefore + 1);
    EXPECT_NE(log.Lines().back().find("regTime"), std::string::npos);
}

TEST_F(CloudFixture, KeepingThisDevicesGameRelinksAndReplacesTheOtherRecord) {
    TempDir a, b;
    const std::string first = Boot(a.Path()).Uid();
    ASSERT_EQ(LogIn(), 1);
    const std::string second = Boot(b.Path()).Uid();
    Store().SetInt("Diamond", 99);
    ASSERT_EQ(LogIn(), 2);
    bool done = false;
    Sdk().FBLoadGameData(0, [&done] { done = true; });
    Settle();
    ASSERT_TRUE(done);
    EXPECT_EQ(Read(LinkPath() + "/uid"), second);
    EXPECT_EQ(Read("/uc_users/" + first), nullptr);
    EXPECT_EQ(Read("/uc_users/" + second + "/Diamond"), 99);
}

TEST_F(CloudFixture, ATakeOverWhoseServerIsGoneFailsAndChangesNothing) {
    TempDir a, b;
    const std::string first = Boot(a.Path()).Uid();
    ASSERT_EQ(LogIn(), 1);
    Boot(b.Path());
    ASSERT_EQ(LogIn(), 2);
    server.reset();
    bool done = false;
    bool failed = false;
    Sdk().FBLoadGameData(
        1, [&done] { done = true; }, [&failed] { failed = true; });
    Settle();
    EXPECT_TRUE(failed);
    EXPECT_FALSE(done);
    EXPECT_EQ(Sdk().TmpOldUid(), first); // the question may be answered again
    End();
    StartServer();
    EXPECT_EQ(Read(LinkPath() + "/uid"), first);
    EXPECT_TRUE(Read("/uc_users/" + first).is_object());
}

TEST_F(CloudFixture, FetchedRemoteValuesSwitchTheBackendAndServeTheNextStartUntilItsFetch) {
    StartServer(Json{{"APP_CFG_EVENT_OPEN", "0"}, {"APP_CFG_DB_OPEN", "1"}, {"SpreadConf", "first"}});
    TempDir data;
    SdkManager& sdk = Boot(data.Path());
    EXPECT_TRUE(sdk.RemoteConfigInitialized());
    EXPECT_FALSE(sdk.FirebaseEventEnabled());
    EXPECT_TRUE(sdk.FirebaseDbEnabled());
    sdk.Recorder().Take();
    sdk.LogEvent("after:fetch");
    for (const auto& call : sdk.Recorder().Pending()) {
        EXPECT_NE(call["service"], "backend") << call.dump();
    }
    std::ifstream file(data.Path() / "remote_config.json");
    EXPECT_EQ(Json::parse(file, nullptr, false)["SpreadConf"], "first");

    // The next start reads what the last fetch brought until its own fetch has come back.
    End();
    StartServer(Json{{"SpreadConf", "second"}});
    SdkManager& next = Launch(data.Path());
    EXPECT_EQ(next.GetRemoteConfigStringValue("SpreadConf"), ""); // the backend is not up yet
    Frame();                                                      // the dependency check answers
    EXPECT_EQ(next.GetRemoteConfigStringValue("SpreadConf"), "first");
    EXPECT_FALSE(next.RemoteConfigInitialized());
    Settle();
    EXPECT_EQ(next.GetRemoteConfigStringValue("SpreadConf"), "second");
    EXPECT_TRUE(next.FirebaseEventEnabled()); // back to the configuration's value
}

} // namespace
} // namespace Quenbrook
