// Push tokens and queues, on both storage engines, and the admin key file.
#include "server/AdminKey.h"
#include "tests/server/BackendEngineParam.h"
#include "tests/support/BackendClient.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <memory>
#include <string>

namespace Quenbrook::Testing {
namespace {

using nlohmann::json;

// The refusal table below is built from this value: "operator-kez" has its length and differs only
// in the last letter, and "operator" is a prefix of it. Change them together.
constexpr const char* kAdminKey = "operator-key";

// googletest builds a new object for each test and engine, so no test sees another's tokens
// through these members. The client is declared after the server and is therefore destroyed first,
// closing its connection before the server stops.
class BackendPush : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        BackendServerFixture::Options options;
        // The skip returns from SetUp with both pointers still null; googletest then does not run
        // the test body, so nothing dereferences them.
        if (!BackendOptionsFor(GetParam(), options)) {
            GTEST_SKIP() << PostgresCluster::MissingReason();
        }
        options.adminKey = kAdminKey;
        m_server = std::make_unique<BackendServerFixture>(options);
        m_client = std::make_unique<BackendClient>(m_server->Url());
    }
    struct Registration {
        std::string token;
        std::string key;
    };
    // Empty arguments ask for a new pair. A field missing from the answer reads as "", which the
    // length checks catch, while an answer that is no JSON object makes value() throw and fails
    // the test.
    Registration Register(const std::string& token = "", const std::string& key = "") {
        const json answer =
            m_client->Send("POST", "/push/register", json{{"token", token}, {"key", key}}.dump()).body;
        return {answer.value("token", ""), answer.value("key", "")};
    }
    // The registration's key travels as the bearer token and its token in the query, unescaped, so
    // it must hold no characters special to a URL.
    BackendReply Fetch(const Registration& r) {
        return m_client->Send("GET", "/push/messages?token=" + r.token, "", r.key);
    }
    // An empty key sends no Authorization header at all, which is how the "no key" case is made.
    int Queue(const std::string& token, const json& message, const std::string& key = kAdminKey) {
        return m_client->Send("POST", "/push/send", json{{"token", token}, {"message", message}}.dump(), key)
            .status;
    }

    std::unique_ptr<BackendServerFixture> m_server;
    std::unique_ptr<BackendClient> m_client;
};

TEST_P(BackendPush, KeepsAKnownTokenWithItsKeyAndReplacesAnyOtherOne) {
    const Registration mine = Register();
    EXPECT_EQ(mine.token.size(), 64u);
    EXPECT_EQ(mine.key.size(), 64u);
    EXPECT_NE(mine.token, mine.key);
    const Registration again = Register(mine.token, mine.key);
    EXPECT_EQ(again.token, mine.token);
    EXPECT_EQ(again.key, mine.key);
    // The token alone is public (player records hold it): without its key it gets a new pair.
    const Registration stale[] = {{mine.token, ""},
                                  {mine.token, std::string(64, 'a')},
                                  {std::string(64, 'a'), mine.key},
                                  {"../x", "y"}};
    // Each pair breaks the match in another way: no key, a wrong key of the right length, a right
    // key under another token, and a malformed token. All must yield a new pair, not an error.
    for (const Registration& r : stale) {
        const Registration fresh = Register(r.token, r.key);
        EXPECT_EQ(fresh.token.size(), 64u);
        EXPECT_NE(fresh.token, mine.token);
        EXPECT_NE(fresh.key, mine.key);
    }
}

TEST_P(BackendPush, QueuesWithTheAdminKeyAndHandsTheQueueOverOnce) {
    const Registration mine = Register();
    const std::string& token = mine.token;
    EXPECT_EQ(Queue(token, {{"title", "uno"}}), 200);
    EXPECT_EQ(Queue(token, {{"title", "dos"}}), 200);
    // Knowing the token is not enough to read its queue.
    EXPECT_EQ(Fetch({token, ""}).status, 401);
    // The token offered as its own key must fail too.
    EXPECT_EQ(Fetch({token, token}).status, 401);
    const BackendReply first = Fetch(mine);
    EXPECT_EQ(first.status, 200);
    // Messages come back whole and in the order they were queued. The double braces make each
    // element an object, {"title": "uno"}, not an array of two strings.
    EXPECT_EQ(first.body["messages"], json::array({{{"title", "uno"}}, {{"title", "dos"}}}));
    // The first fetch emptied the queue, so the same valid pair now gets an empty list.
    EXPECT_EQ(Fetch(mine).body["messages"], json::array());

    struct Refusal {
        const char* what;
        std::string token;
        json message;
        std::string key;
        int status;
    };
    // Each row has a single fault, so the status can only stem from that: the 403 rows use a known
    // token and an object message, the 404 and 400 rows the right admin key.
    const Refusal refusals[] = {
        {"no key", token, {{"t", 1}}, "", 403},
        {"wrong key", token, {{"t", 1}}, "operator-kez", 403},
        {"a key prefix", token, {{"t", 1}}, "operator", 403},
        {"unknown token", std::string(64, 'c'), {{"t", 1}}, kAdminKey, 404},
        {"message not an object", token, json::array({1}), kAdminKey, 400},
    };
    for (const Refusal& r : refusals) {
        EXPECT_EQ(Queue(r.token, r.message, r.key), r.status) << r.what;
    }
    // An unknown token gets the same 401 as a known one with a wrong key, so the answer does not
    // tell whether a token exists.
    EXPECT_EQ(Fetch({std::string(64, 'c'), mine.key}).status, 401);
}

TEST_P(BackendPush, QueuesAreNotPartOfTheReadableDatabase) {
    const std::string token = Register().token;
    Queue(token, {{"title", "secreto"}});
    // The reads carry the token of a signed-up account, so a 403 is not merely due to a missing
    // sign-in.
    BackendClient reader(m_server->Url());
    const BackendAccount account = reader.SignUp();
    EXPECT_EQ(reader.Send("GET", "/_push.json", "", account.token).status, 403);
    EXPECT_EQ(reader.Send("GET", "/_push/queue/" + token + ".json", "", account.token).status, 403);
    const BackendReply root = reader.Send("GET", "/.json", "", account.token);
    // Searching the raw text finds the message at any depth of the tree.
    EXPECT_EQ(root.raw.find("secreto"), std::string::npos) << root.raw;
    // Queue sent the admin key in a header above, so it would show up here if the server logged
    // it.
    for (const std::string& line : m_server->LogLines()) {
        EXPECT_EQ(line.find(kAdminKey), std::string::npos) << line;
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, BackendPush, ::testing::ValuesIn(kBackendEngines));

TEST(BackendPushNoKey, WithoutAnAdminKeyNothingCanBeQueued) {
    BackendServerFixture server;
    BackendClient client(server.Url());
    const std::string token = client.Send("POST", "/push/register", "{}").body.value("token", "");
    // The token is registered and the message is an object, which leaves the absent admin key as
    // the reason for the 403.
    const json send = {{"token", token}, {"message", {{"t", 1}}}};
    EXPECT_EQ(client.Send("POST", "/push/send", send.dump(), "").status, 403);
}

TEST(AdminKeyFile, IsMadeOwnerOnlyWhenMissingAndReadBackAfterwards) {
    const std::filesystem::path folder = MakeTemporaryFolder("admin-key");
    const std::filesystem::path file = folder / "admin.key";
    const std::string made = Backend::LoadOrMakeAdminKey(file);
    EXPECT_EQ(made.size(), 64u);
    struct stat info {};
    // An assertion that ends the test, since info holds no mode to check when stat fails. The mask
    // then drops the file type bits and leaves the permissions.
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(Backend::LoadOrMakeAdminKey(file), made);
    // The temporary stream closes at the end of the statement, so the line break is on disk before
    // the load. A file that exists without a key must throw, not be replaced by a new key.
    std::ofstream(folder / "empty.key") << "\n";
    EXPECT_THROW(Backend::LoadOrMakeAdminKey(folder / "empty.key"), std::runtime_error);
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace Quenbrook::Testing
