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

constexpr const char* kAdminKey = "operator-key";

class BackendPush : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        BackendServerFixture::Options options;
        if (!BackendOptionsFor(GetParam(), options)) {
            GTEST_SKIP() << PostgresCluster::MissingReason();
        }
        options.adminKey = kAdminKey;
        m_server = std::make_unique<BackendServerFixture>(options);
        m_client = std::make_unique<BackendClient>(m_server->Url());
    }
    std::string Register(const std::string& known = "") {
        const json body = known.empty() ? json::object() : json{{"token", known}};
        return m_client->Send("POST", "/push/register", body.dump()).body.value("token", "");
    }
    int Queue(const std::string& token, const json& message, const std::string& key = kAdminKey) {
        return m_client->Send("POST", "/push/send", json{{"token", token}, {"message", message}}.dump(), key)
            .status;
    }

    std::unique_ptr<BackendServerFixture> m_server;
    std::unique_ptr<BackendClient> m_client;
};

TEST_P(BackendPush, KeepsAKnownTokenAndReplacesAnUnknownOne) {
    const std::string token = Register();
    EXPECT_EQ(token.size(), 64u);
    EXPECT_EQ(Register(token), token);
    const std::string unknown(64, 'a');
    for (const std::string& stale : {unknown, std::string("../x"), std::string(1000, 'b')}) {
        const std::string fresh = Register(stale);
        EXPECT_EQ(fresh.size(), 64u);
        EXPECT_NE(fresh, stale);
    }
}

TEST_P(BackendPush, QueuesWithTheAdminKeyAndHandsTheQueueOverOnce) {
    const std::string token = Register();
    EXPECT_EQ(Queue(token, {{"title", "uno"}}), 200);
    EXPECT_EQ(Queue(token, {{"title", "dos"}}), 200);
    const BackendReply first = m_client->Send("GET", "/push/messages", "", token);
    EXPECT_EQ(first.status, 200);
    EXPECT_EQ(first.body["messages"], json::array({{{"title", "uno"}}, {{"title", "dos"}}}));
    EXPECT_EQ(m_client->Send("GET", "/push/messages", "", token).body["messages"], json::array());

    struct Refusal {
        const char* what;
        std::string token;
        json message;
        std::string key;
        int status;
    };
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
    EXPECT_EQ(m_client->Send("GET", "/push/messages", "", std::string(64, 'c')).status, 401);
}

TEST_P(BackendPush, QueuesAreNotPartOfTheReadableDatabase) {
    const std::string token = Register();
    Queue(token, {{"title", "secreto"}});
    BackendClient reader(m_server->Url());
    const BackendAccount account = reader.SignUp();
    EXPECT_EQ(reader.Send("GET", "/_push.json", "", account.token).status, 403);
    EXPECT_EQ(reader.Send("GET", "/_push/queue/" + token + ".json", "", account.token).status, 403);
    const BackendReply root = reader.Send("GET", "/.json", "", account.token);
    EXPECT_EQ(root.raw.find("secreto"), std::string::npos) << root.raw;
    for (const std::string& line : m_server->LogLines()) {
        EXPECT_EQ(line.find(kAdminKey), std::string::npos) << line;
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, BackendPush, ::testing::ValuesIn(kBackendEngines));

TEST(BackendPushNoKey, WithoutAnAdminKeyNothingCanBeQueued) {
    BackendServerFixture server;
    BackendClient client(server.Url());
    const std::string token = client.Send("POST", "/push/register", "{}").body.value("token", "");
    const json send = {{"token", token}, {"message", {{"t", 1}}}};
    EXPECT_EQ(client.Send("POST", "/push/send", send.dump(), "").status, 403);
}

TEST(AdminKeyFile, IsMadeOwnerOnlyWhenMissingAndReadBackAfterwards) {
    const std::filesystem::path folder = MakeTemporaryFolder("admin-key");
    const std::filesystem::path file = folder / "admin.key";
    const std::string made = Backend::LoadOrMakeAdminKey(file);
    EXPECT_EQ(made.size(), 64u);
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(Backend::LoadOrMakeAdminKey(file), made);
    std::ofstream(folder / "empty.key") << "\n";
    EXPECT_THROW(Backend::LoadOrMakeAdminKey(folder / "empty.key"), std::runtime_error);
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace Quenbrook::Testing
