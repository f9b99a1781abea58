/*
 * Exercises SdkManager from start-up to sharing with a real Engine on temporary folders and a
 * small loopback server as the backend. Start writes the configuration and then makes the engine
 * and the manager; InitSdk makes the set-up calls, and Frame lets the backend's answer arrive.
 * What was sent to each service is read from the manager's recorder, where calls stay pending
 * until Take clears them. The manager is a single shared instance that works on the engine, so it
 * is destroyed before the engine is replaced or dropped.
 */
#include "game/services/SdkManager.h"

#include <algorithm>
#include <fstream>
#include <regex>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Node.h"
#include "engine/ui/BackKey.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/services/SdkBridge.h"
#include "tests/engine/store/StoreTestSupport.h"
#include "tests/support/LoopbackServer.h"

namespace Quenbrook {
namespace {

using StoreTest::LogCapture;
using StoreTest::TempDir;
using Test::LoopbackServer;

// Distinctive texts, so that a search of the log or the analytics file finds them if they leak.
constexpr const char* kFlurryKey = "test-flurry-key-7731";
constexpr const char* kAdjustKey = "test-adjust-key-5512";

// Contains no BackendUrl: Online adds the loopback server, and tests of a failing backend add
// their own. The EMPTY event has an empty token on purpose, to show that such an event is not
// sent.
nlohmann::json FullConfig() {
    return {{"KEY_Flurry", kFlurryKey},
            {"Adjust_Key", kAdjustKey},
            {"IsDebug", false},
            {"FirebaseEnabled", true},
            {"FirebaseEventEnabled", true},
            {"Adjust_Events", {{"LOGIN_2", "tok-login"}, {"EMPTY", ""}}}};
}

struct SdkFixture : ::testing::Test {
    // Matches a whole line, not a part of one.
    bool HasLine(const std::string& line) const {
        return std::find(log.Lines().begin(), log.Lines().end(), line) != log.Lines().end();
    }
    // A backend that passes the dependency check and knows nothing else: these tests are about
    // start-up and analytics, the cloud save has its own against the real server.
    LoopbackServer backend{{{"/.info/connected.json", LoopbackServer::Response(200, "true")}}};
    // The engine reads shipped files, the configuration among them, from `content` and keeps what
    // it saves in `data`.
    TempDir content;
    TempDir data;
    LogCapture log;
    // Declared last and therefore destroyed first, while the folders, the log capture and the
    // server still exist.
    std::unique_ptr<Engine> engine;

    // The body runs before the members are destroyed, so the manager goes while its engine is
    // still alive. Without this the next test would be handed the old instance.
    ~SdkFixture() override { SdkManager::DestroyInstance(); }

    // Takes raw text so that a test can also write a file that is not valid JSON.
    void WriteConfigText(const std::string& text) {
        std::filesystem::create_directories(content.Path() / "config");
        std::ofstream(content.Path() / "config" / "sdk_config.json") << text;
    }
    // The full configuration with the backend above.
    nlohmann::json Online() {
        nlohmann::json config = FullConfig();
        config["BackendUrl"] = backend.Url("");
        return config;
    }
    // Makes the world with the given configuration (nothing written when null; the backend
    // above when the configuration names none).
    SdkManager& Start(nlohmann::json config = nlohmann::json::object()) {
        // An empty object stands for the default configuration, so a test cannot use it to write a
        // truly empty one. Null is different: it leaves the disk as it is.
        if (config.is_object() && config.empty()) {
            config = Online();
        }
        if (!config.is_null()) {
            WriteConfigText(config.dump());
        }
        EngineSetup setup;
        setup.shippedDir = content.Path();
        setup.persistentDir = data.Path();
        engine = std::make_unique<Engine>(std::move(setup));
        return SdkManager::CreateIfMissing();
    }
    // InitSdk and the frame the backend's answer arrives on.
    SdkManager& StartAndInit(nlohmann::json config = nlohmann::json::object()) {
        SdkManager& sdk = Start(std::move(config));
        sdk.InitSdk();
        Frame();
        return sdk;
    }
    // One frame after the requests in flight have ended, as the driver runs them.
    void Frame() {
        // Waits in real time, up to three seconds, so that the step after it finds the answers
        // ready. Without the wait the result would depend on how fast the loopback server is.
        engine->Http().WaitForInFlight(std::chrono::milliseconds(3000));
        engine->Step(1.0f / 60.0f);
    }
    // "service/name" of the pending calls of one kind, in order.
    std::vector<std::string> Calls(const std::string& kind) {
        std::vector<std::string> calls;
        // Reads without taking, so repeated checks see the same calls.
        for (const auto& call : SdkManager::CreateIfMissing().Recorder().Pending()) {
            if (call["kind"] == kind) {
                calls.push_back(call["service"].get<std::string>() + "/" + call["name"].get<std::string>());
            }
        }
        return calls;
    }
    // The pending event call of a service, or null.
    EventFields EventOf(const std::string& service) {
        // Returns the first match, so an earlier event of the same service hides a later one.
        // Tests that log several call Take in between.
        for (const auto& call : SdkManager::CreateIfMissing().Recorder().Pending()) {
            if (call["kind"] == "event" && call["service"] == service) {
                return call;
            }
        }
        return nullptr;
    }
};

TEST_F(SdkFixture, InitSdkRunsOnceInOrderAndMakesOneBridgeThatSurvivesLoads) {
    SdkManager& sdk = Start();
    engine->Scenes().Register("Other", [](Node&) {});
    sdk.InitSdk();
    // Repeated once before the backend has answered and once after, so neither a start in progress
    // nor a finished one may run again.
    sdk.InitSdk();
    Frame();
    sdk.InitSdk();
    engine->Scenes().LoadScene("Other");
    // LoadScene only asks for the change; this carries it out.
    engine->Scenes().ApplyPendingLoad();

    int bridges = 0;
    for (const auto& child : engine->Scenes().PersistentRoot().Children()) {
        // Counted under the persistent root after the load: 0 would mean the bridge went with the
        // old scene, 2 that a repeated InitSdk made another.
        bridges += child->Name() == "SdkBridge" ? 1 : 0;
    }
    EXPECT_EQ(bridges, 1);
    // The list is compared whole, so it checks both the order and that no set-up call is repeated.
    EXPECT_EQ(Calls("setup"),
              (std::vector<std::string>{"attribution/start", "social/init", "social/activateApp",
                                        "analytics/start", "backend/checkDependencies"}));
    EXPECT_TRUE(sdk.IsInited());
    EXPECT_TRUE(sdk.IsFirebaseInited());
    EXPECT_TRUE(std::filesystem::is_directory(data.Path() / "upd"));
}

TEST_F(SdkFixture, FreshInstallGetsAnInstallIdThatIsTheUid) {
    SdkManager& sdk = Start();
    // Before InitSdk the store holds no identity, so the answer is the placeholder "guest".
    EXPECT_EQ(sdk.GetUID(), "guest");
    sdk.InitSdk();
    std::string id = engine->Store().GetString(SdkManager::KEY_UUID);
    EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{32}"))) << id;
    EXPECT_EQ(sdk.GetUID(), id);
}

TEST_F(SdkFixture, AnExistingInstallIdIsKept) {
    Start();
    // Stored before InitSdk, as if an earlier run had left it there.
    engine->Store().SetString(SdkManager::KEY_UUID, "0123456789abcdef0123456789abcdef");
    SdkManager::CreateIfMissing().InitSdk();
    EXPECT_EQ(engine->Store().GetString(SdkManager::KEY_UUID), "0123456789abcdef0123456789abcdef");
}

TEST_F(SdkFixture, GetUidTakesTheFirstIdentityThatIsNotGuest) {
    struct Case {
        // An empty optional leaves the key out of the store, which is a different case from
        // storing the text "guest".
        std::optional<std::string> uuid, auth, third;
        std::string expected;
    };
    // Precedence runs install id, auth id, third-party id. A stored "guest" is passed over like an
    // absent key: guest, auth-1, third-1 gives auth-1.
    const std::vector<Case> cases = {
        {std::nullopt, std::nullopt, std::nullopt, "guest"},
        {"guest", "auth-1", "third-1", "auth-1"},
        {"guest", std::nullopt, "third-1", "third-1"},
        {"install", "auth-1", "third-1", "install"},
    };
    SdkManager& sdk = Start();
    for (const Case& c : cases) {
        // The identities of the previous row would otherwise still be there for keys that this row
        // leaves out.
        engine->Store().DeleteAll();
        const std::pair<const char*, const std::optional<std::string>*> keys[] = {
            {SdkManager::KEY_UUID, &c.uuid},
            {SdkManager::KEY_FBAUTH_ID, &c.auth},
            {SdkManager::KEY_THIRD_ID, &c.third}};
        for (const auto& [key, value] : keys) {
            // `value` points to an optional, so one star reaches the optional and two reach its
            // text.
            if (*value) {
                engine->Store().SetString(key, **value);
            }
        }
        EXPECT_EQ(sdk.GetUID(), c.expected);
    }
}

TEST_F(SdkFixture, WithoutAnalyticsKeyTheServiceIsNotStartedButStillGetsEvents) {
    nlohmann::json config = Online();
    config["KEY_Flurry"] = "";
    SdkManager& sdk = StartAndInit(config);
    sdk.LogEvent("login:open");
    std::vector<std::string> setup = Calls("setup");
    EXPECT_EQ(std::count(setup.begin(), setup.end(), "analytics/start"), 0);
    // The missing key skips only the start call; the event is still recorded for the service.
    EXPECT_EQ(EventOf("analytics")["name"], "login:open");
}

TEST_F(SdkFixture, ColonsBecomeUnderscoresForTheBackendOnly) {
    SdkManager& sdk = StartAndInit();
    sdk.LogEvent("login:click:play", "count", 3);
    // The order is fixed too: social, analytics, backend. Only the backend's name changes, from
    // login:click:play to login_click_play.
    EXPECT_EQ(Calls("event"),
              (std::vector<std::string>{"social/login:click:play", "analytics/login:click:play",
                                        "backend/login_click_play"}));
    // The social network takes the values as they are, the others as text.
    EXPECT_EQ(EventOf("social")["fields"], (EventFields{{"count", 3}}));
    EXPECT_EQ(EventOf("analytics")["fields"], (EventFields{{"count", "3"}}));
    EXPECT_EQ(EventOf("backend")["fields"], (EventFields{{"count", "3"}}));
}

TEST_F(SdkFixture, TheBackendHearsEventsOnlyOnceUpAndWithEventsEnabled) {
    SdkManager& sdk = Start();
    // No frame follows yet, so the dependency check is still unanswered when the first event is
    // logged.
    sdk.InitSdk();
    sdk.LogEvent("before:answer"); // the dependency check answers on a later frame
    Frame();
    sdk.LogEvent("after:answer");
    sdk.SetFirebaseEventEnabled(false);
    sdk.LogEvent("events:disabled");
    std::vector<std::string> events = Calls("event");
    // Still 0 after the backend came up, so an early event is dropped and not kept for later
    // delivery.
    EXPECT_EQ(std::count(events.begin(), events.end(), "backend/before_answer"), 0);
    EXPECT_EQ(std::count(events.begin(), events.end(), "backend/after_answer"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "backend/events_disabled"), 0);
    // The switch concerns the backend alone; analytics gets the same event, with its colon.
    EXPECT_EQ(std::count(events.begin(), events.end(), "analytics/events:disabled"), 1);
}

TEST_F(SdkFixture, FieldsKeepTheirOrderAndBecomeText) {
    SdkManager& sdk = StartAndInit();
    // The keys are deliberately out of alphabetical order, so a container that sorts them would
    // fail the comparison below.
    sdk.LogEvent("mixed", EventFields{{"z", 7}, {"a", 1.5f}, {"m", true}, {"b", "text"}});
    EventFields fields = EventOf("analytics")["fields"];
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const auto& [key, value] : fields.items()) {
        pairs.emplace_back(key, value.get<std::string>());
    }
    EXPECT_EQ(pairs, (TextPairs{{"z", "7"}, {"a", "1.5"}, {"m", "true"}, {"b", "text"}}));
}

TEST_F(SdkFixture, EveryServiceGetsTheUidOnceItIsKnown) {
    SdkManager& sdk = StartAndInit();
    sdk.LogEvent("before:signin");
    for (const char* service : {"social", "analytics", "backend"}) {
        EXPECT_FALSE(EventOf(service)["fields"].contains("uid")) << service;
    }
    // Clears the events logged before the sign-in; EventOf returns the first match and would find
    // those again.
    sdk.Recorder().Take();
    sdk.SetUid("user-42");
    // A named variable, because LogEvent adds the uid to the map it is given.
    EventFields fields = {{"k", 1}};
    sdk.LogEvent("after:signin", fields);
    EXPECT_EQ(fields["uid"], "user-42"); // the caller's map receives it
    for (const char* service : {"social", "analytics", "backend"}) {
        EXPECT_EQ(EventOf(service)["fields"]["uid"], "user-42") << service;
    }
}

TEST_F(SdkFixture, AttributionEventsGoOutOnlyWithAToken) {
    SdkManager& sdk = StartAndInit();
    struct Case {
        const char* name;
        std::vector<std::string> sent;
    };
    const std::vector<Case> cases = {
        {"LOGIN_2", {"attribution/tok-login"}},
        {"INTER_AD_10", {}}, // not in the map
        {"EMPTY", {}},       // an empty token
    };
    for (const Case& c : cases) {
        // Empties the recorder so that each row sees only its own event.
        sdk.Recorder().Take();
        sdk.AdjustTrackEvent(c.name);
        EXPECT_EQ(Calls("event"), c.sent) << c.name;
    }
}

TEST_F(SdkFixture, WithoutAnAttributionMapNothingIsTracked) {
    nlohmann::json config = Online();
    config.erase("Adjust_Events");
    SdkManager& sdk = StartAndInit(config);
    // The full configuration has a token for this name, so the silence comes from the erased map
    // and not from an unknown event.
    sdk.AdjustTrackEvent("LOGIN_2");
    EXPECT_TRUE(Calls("event").empty());
}

TEST_F(SdkFixture, SocialLevelEventsGoToTheSocialNetworkOnly) {
    SdkManager& sdk = StartAndInit();
    sdk.LogAchieveLevel(12, "12", true);
    sdk.LogCompleteTutorial("guide", false);
    EXPECT_EQ(Calls("event"), (std::vector<std::string>{"social/fb_mobile_level_achieved",
                                                        "social/fb_mobile_level_achieved"}));
    const auto& pending = sdk.Recorder().Pending();
    // Both calls carry the same service and name, so they are told apart by their place at the end
    // of the list.
    const EventFields& level = pending[pending.size() - 2];
    const EventFields& tutorial = pending.back();
    EXPECT_EQ(level["valueToSum"], 12.0);
    // The success flag is sent as 1 or 0, while the level is sent as text and also, as a number,
    // in valueToSum.
    EXPECT_EQ(level["fields"], (EventFields{{"fb_level", "12"}, {"fb_success", 1}}));
    EXPECT_EQ(tutorial["valueToSum"], 1.0);
    EXPECT_EQ(tutorial["fields"], (EventFields{{"fb_content_id", "guide"}, {"fb_success", 0}}));
}

TEST_F(SdkFixture, ABackendThatIsMissingOrDoesNotAnswerStaysOffWithOneLine) {
    // This server can be reached and answers with status 200, but its body says false, which must
    // count as unavailable.
    LoopbackServer notConnected{{{"/.info/connected.json", LoopbackServer::Response(200, "false")}}};
    struct Case {
        std::string address;
        const char* status;
    };
    // An empty address reports the dependency as missing; a port nobody listens on and a server
    // that says false both report the other status.
    const std::vector<Case> cases = {
        {"", "UnavailableMissing"},
        {"http://127.0.0.1:" + std::to_string(LoopbackServer::UnusedPort()), "UnavailableOther"},
        {notConnected.Url(""), "UnavailableOther"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        // The manager goes first because it works on the engine that the next line destroys.
        SdkManager::DestroyInstance();
        engine.reset();
        nlohmann::json config = FullConfig();
        config["BackendUrl"] = c.address;
        // The log capture collects across all rows, so each row compares only the lines added
        // after this point.
        size_t linesBefore = log.Lines().size();
        SdkManager& sdk = StartAndInit(config);
        Frame();
        sdk.LogEvent("login:open");
        EXPECT_FALSE(sdk.IsFirebaseInited());
        EXPECT_TRUE(EventOf("backend").is_null());
        // With the backend off and no saved remote values, asking for one gives an empty text.
        EXPECT_EQ(sdk.GetRemoteConfigStringValue("APP_CFG_LINK_DOWNLOAD"), "");
        EXPECT_EQ(std::vector<std::string>(log.Lines().begin() + linesBefore, log.Lines().end()),
                  (std::vector<std::string>{
                      std::string("[FirebaseManager Start] Could not resolve all Firebase dependencies: ") +
                      c.status}));
    }
}

TEST_F(SdkFixture, AnUnusableConfigurationTurnsEveryServiceOffWithOneLine) {
    struct Case {
        const char* label;
        std::optional<std::string> text; // nothing: no file
        const char* expectedLine;
    };
    // The broken row cuts the JSON off right after a key. The log is compared in full, so a parser
    // message quoting that key would fail the test.
    const std::vector<Case> cases = {
        {"missing", std::nullopt,
         "[SdkManager] service configuration 'sdk_config' is missing; online services are off"},
        {"broken", std::string("{\"KEY_Flurry\": \"") + kFlurryKey,
         "[SdkManager] service configuration 'sdk_config' is malformed (not a JSON object); online services "
         "are "
         "off"},
        {"array", "[1, 2]",
         "[SdkManager] service configuration 'sdk_config' is malformed (not a JSON object); online services "
         "are "
         "off"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        SdkManager::DestroyInstance();
        engine.reset();
        // Removes the file of the previous row, so that a row without text really has none.
        std::filesystem::remove_all(content.Path() / "config");
        if (c.text) {
            WriteConfigText(*c.text);
        }
        size_t linesBefore = log.Lines().size();
        // Null keeps Start from writing a configuration over the raw text of this row.
        SdkManager& sdk = Start(nullptr);
        sdk.InitSdk();
        engine->Step(1.0f / 60.0f);
        sdk.LogEvent("login:open");
        EXPECT_EQ(std::vector<std::string>(log.Lines().begin() + linesBefore, log.Lines().end()),
                  (std::vector<std::string>{c.expectedLine}));
        EXPECT_FALSE(sdk.IsConfigLoaded());
        EXPECT_FALSE(sdk.IsFirebaseInited());
        EXPECT_TRUE(Calls("setup").empty());
        // Without a configuration only analytics still records the event; social and backend get
        // nothing.
        EXPECT_EQ(Calls("event"), (std::vector<std::string>{"analytics/login:open"}));
    }
}

TEST_F(SdkFixture, ServiceKeysReachNeitherTheLogNorTheAnalyticsFile) {
    nlohmann::json config = FullConfig();
    config["IsDebug"] = true;
    // Nobody listens on this port, so the backend check fails and writes a line. That gives the
    // search below something to look through.
    config["BackendUrl"] = "http://127.0.0.1:" + std::to_string(LoopbackServer::UnusedPort());
    SdkManager& sdk = Start(config);
    sdk.InitSdk();
    Frame();
    sdk.LogEvent("login:open");
    EXPECT_TRUE(sdk.IsDebug());
    // With an empty log the loop below would pass without checking anything.
    EXPECT_FALSE(log.Lines().empty());
    for (const std::string& line : log.Lines()) {
        EXPECT_EQ(line.find(kFlurryKey), std::string::npos) << line;
        EXPECT_EQ(line.find(kAdjustKey), std::string::npos) << line;
    }
    std::ifstream file(sdk.Recorder().FilePath());
    std::stringstream text;
    text << file.rdbuf();
    // Finding this text also shows that the file was read and has content, so the two searches
    // after it mean something.
    EXPECT_NE(text.str().find("\"sandbox\""), std::string::npos); // debug runs attribution in its sandbox
    EXPECT_EQ(text.str().find(kFlurryKey), std::string::npos);
    EXPECT_EQ(text.str().find(kAdjustKey), std::string::npos);
}

TEST_F(SdkFixture, AWrongTypedFieldIsRefusedWithOneLineThatKeepsItsValueSecret) {
    nlohmann::json config = Online();
    config["KEY_Flurry"] = 77310042; // a key of the wrong type is still a key: never logged
    config["IsDebug"] = "yes";
    SdkManager& sdk = StartAndInit(config);
    EXPECT_TRUE(sdk.IsConfigLoaded());
    // A refused field reads as its default: an empty text here, false for the flag below.
    EXPECT_EQ(sdk.KEY_Flurry(), "");
    EXPECT_FALSE(sdk.IsDebug());
    EXPECT_EQ(sdk.Adjust_Key(), kAdjustKey); // the other fields still read
    const std::vector<std::string> expected = {
        "[SdkManager] config/sdk_config.json: field \"KEY_Flurry\" is an integer, not a string; keeping "
        "its default",
        "[SdkManager] config/sdk_config.json: field \"IsDebug\" is a string, not true or false; keeping "
        "its default",
    };
    // The configuration's own lines come first; the backend's start-up may log after them.
    ASSERT_GE(log.Lines().size(), expected.size());
    // The size was asserted just above, because this range would run past the end of a shorter
    // log.
    EXPECT_EQ(std::vector<std::string>(log.Lines().begin(), log.Lines().begin() + 2), expected);
    for (const std::string& line : log.Lines()) {
        EXPECT_EQ(line.find("77310042"), std::string::npos) << line;
        // Holds in both directions: a line names the configuration file exactly when it is one of
        // the manager's own configuration lines.
        EXPECT_EQ(line.find("config/sdk_config.json") != std::string::npos,
                  line.starts_with("[SdkManager] config"))
            << line;
    }
}

TEST_F(SdkFixture, DeviceUtilitiesReadThePlatformAndTheClock) {
    SdkManager& sdk = Start();
    EXPECT_TRUE(sdk.NetworkAvailable());
    engine->GetPlatform().SetNetworkOverride(false);
    EXPECT_FALSE(sdk.NetworkAvailable());
    engine->GetClock().SetNow({2026, 1, 1, 12, 0, 0});
    // Noon on 1 January 2026 in seconds since 1970, with the clock's time read as UTC: 1767225600
    // for midnight plus 43200.
    EXPECT_EQ(sdk.GetCurTimeStamp(), 1767268800);
    EXPECT_EQ(sdk.GetAndroidID(), "unknown");
}

TEST_F(SdkFixture, ShareLinksTakeTheRemoteSharePages) {
    // Written before Start, so the remote values are in the data folder when the manager comes up.
    // The share pages are themselves JSON inside a string.
    std::ofstream(data.Path() / "remote_config.json")
        << nlohmann::json{{"WEB_CFG_SHARE", R"({"5":"pages/five.html"})"}}.dump();
    nlohmann::json config = Online();
    config["FirebaseHost"] = "https://quenbrook.example/s";
    config["AppTxt"] = "qb";
    SdkManager& sdk = StartAndInit(config);
    EXPECT_TRUE(sdk.CanShareLink());
    // Level 5 has a page of its own, which is appended to the host. Level 6 has none, so its
    // address is built from the host, AppTxt and the number.
    EXPECT_EQ(sdk.GetShareLink("5"), "https://quenbrook.example/s/pages/five.html");
    EXPECT_EQ(sdk.GetShareLink("6"), "https://quenbrook.example/s/qb/6.html");
}

TEST_F(SdkFixture, WithoutABaseAddressNothingOffersToShareAndAnEmptyLinkAnswersNoAtOnce) {
    SdkManager& sdk = StartAndInit();
    EXPECT_FALSE(sdk.CanShareLink());
    EXPECT_EQ(sdk.GetShareLink("5"), "");
    // Minus one is not an answer the callback gives here, so a 0 below proves that it was called.
    int result = -1;
    sdk.FBShareLink("", [&result](int r) { result = r; });
    // No frame has run since the call, so the refusal is given at once and without a dialog.
    EXPECT_EQ(result, 0);
    EXPECT_EQ(engine->Scenes().PersistentRoot().FindDeep("SocialShare"), nullptr);
}

TEST_F(SdkFixture, TheSocialShareDialogShowsTheLinkAndAnswersPostCancelAndBack) {
    SdkManager& sdk = StartAndInit();
    const std::string link = "https://quenbrook.example/s/qb/3.html";
    Node& root = engine->Scenes().PersistentRoot();
    struct Case {
        const char* how;
        int expected;
    };
    // Post answers 1; the cancel button and the back key both answer 0.
    for (const Case& c : {Case{"BtSocialPost", 1}, Case{"BtSocialCancel", 0}, Case{"back", 0}}) {
        int result = -1;
        sdk.FBShareLink(link, [&result](int r) { result = r; });
        Frame();
        ASSERT_NE(root.FindDeep("SocialShare"), nullptr) << c.how;
        EXPECT_EQ(root.FindDeep("TextLink")->GetComponent<Text>()->GetText(), link);
        // A copy, so it does not depend on the recorder keeping its calls.
        const EventFields shared = EventOf("social");
        ASSERT_FALSE(shared.is_null());
        EXPECT_EQ(shared["name"], "share_link");
        EXPECT_EQ(shared["fields"], (EventFields{{"url", link}}));
        EXPECT_EQ(result, -1) << "the answer waits for the player";
        if (std::string(c.how) == "back") {
            EXPECT_TRUE(DeliverBackKey(engine->Scenes().Roots()));
        } else {
            root.FindDeep(c.how)->GetComponent<Button>()->Click();
        }
        Frame();
        EXPECT_EQ(result, c.expected) << c.how;
        EXPECT_EQ(root.FindDeep("SocialShare"), nullptr) << c.how;
        // Otherwise the next round would find this round's share_link event and pass on it.
        sdk.Recorder().Take();
    }
}

TEST_F(SdkFixture, TheBridgeTakesNativeMessagesByMethodName) {
    SdkManager& sdk = StartAndInit();
    ASSERT_NE(SdkBridge::instance, nullptr);
    EXPECT_EQ(SdkBridge::instance->GetNode().Name(), SdkManager::kBridgeName);
    SdkBridge& bridge = *SdkBridge::instance;
    // An image share keeps its callback until the bridge answers, and answers once.
    struct Case {
        std::string message;
        int expected;
    };
    // Only "1" counts as a success; an unexpected text such as "error" is answered like a refusal.
    for (const Case& c : {Case{"1", 1}, Case{"0", 0}, Case{"error", 0}}) {
        std::vector<int> results;
        sdk.FBShareImage((data.Path() / "pic.png").string(), [&results](int r) { results.push_back(r); });
        Node* post = engine->Scenes().PersistentRoot().FindDeep("BtSocialCancel");
        ASSERT_NE(post, nullptr);
        post->GetComponent<Button>()->Click();
        // Checked without a frame in between, so the answer comes within the click itself.
        EXPECT_EQ(results, std::vector<int>{0}) << "the network's own answer arrives through the bridge";
        results.clear();
        // A second share, whose dialog stays open while the bridge messages below answer it.
        sdk.FBShareImage("other.png", [&results](int r) { results.push_back(r); });
        EXPECT_TRUE(bridge.Receive("OnFBShareCallback", c.message));
        // The message is still accepted, but the first one used up the callback, so `results`
        // keeps a single value.
        EXPECT_TRUE(bridge.Receive("OnFBShareCallback", "1"));
        EXPECT_EQ(results, std::vector<int>{c.expected}) << c.message;
        // Closes the dialog of the second share, so that the next round finds its own button and
        // not this one.
        engine->Scenes().PersistentRoot().FindDeep("BtSocialCancel")->GetComponent<Button>()->Click();
    }
    // Finds the first image share, the one made with pic.png in the opening round.
    const auto shared = std::find_if(sdk.Recorder().Pending().begin(), sdk.Recorder().Pending().end(),
                                     [](const EventFields& call) { return call["name"] == "share_image"; });
    ASSERT_NE(shared, sdk.Recorder().Pending().end());
    EXPECT_EQ((*shared)["fields"]["path"], (data.Path() / "pic.png").string());

    EXPECT_TRUE(bridge.Receive("GetTrackingAuthStatus", "denied"));
    EXPECT_TRUE(HasLine("[SdkBridge GetTrackingAuthStatus] status is denied"));
    // A method name the bridge does not know is reported as not handled.
    EXPECT_FALSE(bridge.Receive("OpenWallet", ""));
}

TEST_F(SdkFixture, TheSystemShareCapturesTheScreenAndRunsOneAtATime) {
    StartAndInit();
    int captures = 0;
    // Stands in for the real screen capture: it writes a small file where asked, counts the call
    // and reports success.
    engine->GetPlatform().SetScreenCapture([&captures](const std::filesystem::path& file, std::string&) {
        ++captures;
        std::ofstream(file) << "png";
        return true;
    });
    SdkBridge& bridge = *SdkBridge::instance;
    bridge.Receive("ShareScreenshotWithSys", "");
    // Comes while the first share is still running and is ignored, which is why only one capture
    // is counted below.
    bridge.Receive("ShareScreenshotWithSys", "");
    // The bridge is busy from the moment of the request, although the capture itself is made on a
    // later frame.
    EXPECT_TRUE(bridge.IsProcessing());
    Frame();
    EXPECT_EQ(captures, 1);
    EXPECT_TRUE(std::filesystem::exists(data.Path() / SdkManager::kScreenshotFile));
    // Acts as if another window had taken the focus during the share.
    engine->GetPlatform().NotifyFocus(false);
    // Two simulated seconds at 60 frames each, to show that time alone does not end the share.
    for (int i = 0; i < 120; ++i) {
        Frame();
    }
    EXPECT_TRUE(HasLine("[SdkBridge ShareScreenshotWithSys] no system share on this platform"));
    EXPECT_TRUE(bridge.IsProcessing()) << "the share ends only once the app has its focus back";
    engine->GetPlatform().NotifyFocus(true);
    for (int i = 0; i < 10; ++i) {
        Frame();
    }
    EXPECT_FALSE(bridge.IsProcessing());
    bridge.Receive("ShareScreenshotWithSys", "");
    Frame();
    // The finished share has released the bridge, so the new request makes a second capture.
    EXPECT_EQ(captures, 2);
}

} // namespace
} // namespace Quenbrook
