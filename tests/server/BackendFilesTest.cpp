// What the backend serves besides its database, and what it keeps of a token.
#include "tests/support/BackendClient.h"
#include "tests/support/BackendServerFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace Quenbrook::Testing {
namespace {

using nlohmann::json;

// Every value is served as a text. Strings pass through as they are, so the JSON inside
// APP_CFG_UPDATE is not encoded a second time, while other values become their compact JSON: true
// turns into "true", and the object loses the space between its list items.
TEST(BackendFiles, ServesRemoteConfigurationAsTexts) {
    BackendServerFixture::Options options;
    options.remoteConfig = json::parse(R"({
        "APP_CFG_UPDATE": "{\"NeedUpdate\":true}",
        "APP_CFG_DB_OPEN": true,
        "DayLimited": 2,
        "SpreadConf": {"list": [1, 2]},
        "Empty": ""
    })");
    BackendServerFixture server(options);
    BackendClient client(server.Url());
    const BackendReply reply = client.Send("GET", "/remote-config");
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, json::parse(R"({
        "APP_CFG_UPDATE": "{\"NeedUpdate\":true}",
        "APP_CFG_DB_OPEN": "true",
        "DayLimited": "2",
        "SpreadConf": "{\"list\":[1,2]}",
        "Empty": ""
    })"));

    // With no configuration given, the answer is an empty object and not an error body.
    BackendServerFixture bare;
    EXPECT_EQ(BackendClient(bare.Url()).Send("GET", "/remote-config").body, json::object());
}

TEST(BackendFiles, AnswersTheDependencyCheckWithoutSignIn) {
    BackendServerFixture server;
    // No token is passed, and the reply is still a plain true.
    const BackendReply reply = BackendClient(server.Url()).Send("GET", "/.info/connected.json");
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, json(true));
}

TEST(BackendFiles, ServesStorageFilesOnlyFromItsFolder) {
    const std::filesystem::path root = MakeTemporaryFolder("quen-storage");
    std::filesystem::create_directories(root / "shared" / "res");
    // The length is given because the middle byte is zero, where a C string would end.
    std::ofstream(root / "shared" / "res" / "pack-1.bin", std::ios::binary) << std::string("\x01\x00\x02", 3);
    // Lies beside the served folder, one level above its root, so a single step upwards would
    // reach it.
    std::ofstream(root / "secret.txt") << "outside";
    BackendServerFixture::Options options;
    options.storageFolder = root / "shared";
    {
        BackendServerFixture server(options);
        BackendClient client(server.Url());
        struct Case {
            std::string path;
            int status;
        };
        // The way out is tried directly, through a subfolder and percent-encoded, %2e being a dot.
        // A folder, a doubled slash and a trailing slash get the same 404 as a missing file.
        const std::vector<Case> cases = {
            {"/storage/res/pack-1.bin", 200},
            {"/storage/res/missing.bin", 404},
            {"/storage/res", 404},
            {"/storage/../secret.txt", 404},
            {"/storage/res/../../secret.txt", 404},
            {"/storage/%2e%2e/secret.txt", 404},
            {"/storage//res/pack-1.bin", 404},
            {"/storage/res/pack-1.bin/", 404},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.path);
            const BackendReply reply = client.Send("GET", c.path);
            EXPECT_EQ(reply.status, c.status);
            if (c.status == 200) {
                EXPECT_EQ(reply.raw, std::string("\x01\x00\x02", 3));
            } else {
                EXPECT_EQ(reply.raw.find("outside"), std::string::npos);
            }
        }
    }
    BackendServerFixture withoutStorage;
    EXPECT_EQ(BackendClient(withoutStorage.Url()).Send("GET", "/storage/res/pack-1.bin").status, 404);
    // The server's scope has ended by now, so nothing is serving from the folder when it is
    // removed.
    std::filesystem::remove_all(root);
}

TEST(BackendFiles, KeepsOnlyTheHashOfAToken) {
    std::string token;
    std::filesystem::path folder;
    std::string stored;
    {
        BackendServerFixture server;
        BackendClient client(server.Url());
        token = client.SignUp().token;
        // Proves that the token works, so the server must have kept something to recognise it by.
        ASSERT_EQ(client.Send("GET", "/auth/user", "", token).status, 200);
        folder = server.Folder();
        // Joins the bytes of every file in the server's folder, so the search is not tied to one
        // file name. It runs while the server is still alive.
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream bytes;
            bytes << in.rdbuf();
            stored += bytes.str();
        }
    }
    // An empty text would pass the next check without proving anything.
    ASSERT_FALSE(stored.empty());
    EXPECT_EQ(stored.find(token), std::string::npos);
    // echo -n TOKEN | sha256sum, computed apart from the server's own code.
    FILE* pipe = popen(("printf %s " + token + " | sha256sum").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    // sha256sum prints 64 hex digits before the file name; the 65th byte stays zero and ends the
    // string for the search below.
    char digest[65] = {};
    ASSERT_EQ(fread(digest, 1, 64, pipe), 64u);
    pclose(pipe);
    EXPECT_NE(stored.find(digest), std::string::npos);
}

} // namespace
} // namespace Quenbrook::Testing
