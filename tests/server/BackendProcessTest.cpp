// The backend binary as it is started: its command line, its one line of output, and two server
// processes sharing one PostgreSQL database.
#include "tests/support/BackendProcess.h"
#include "tests/support/BackendClient.h"
#include "tests/support/BackendServerFixture.h"
#include "tests/support/PostgresCluster.h"

#include <gtest/gtest.h>

#include <regex>
#include <thread>

namespace Quenbrook::Testing {
namespace {

using nlohmann::json;

TEST(BackendProcess, PrintsOnlyItsAddressAndStopsCleanly) {
    const std::filesystem::path folder = MakeTemporaryFolder("quen-backend-cli");
    {
        // Port 0 lets the system pick a free one, so the real address is known just from what the
        // process prints.
        BackendProcess server({"--port", "0"}, folder);
        ASSERT_TRUE(std::regex_match(server.Url(), std::regex(R"(http://127\.0\.0\.1:[0-9]+)")))
            << server.Stderr();
        BackendClient client(server.Url());
        const BackendAccount account = client.SignUp();
        EXPECT_EQ(client.Send("PUT", "/uc_users/" + account.uid + "/Diamond.json", "9", account.token).status,
                  200);
        // The output is compared after the process has ended, when nothing more can be added to
        // it.
        EXPECT_EQ(server.Stop(), 0);
        EXPECT_EQ(server.Stdout(), "listening " + server.Url() + "\n");
        // Requests are logged to the error stream, which keeps standard output to the one line
        // that a caller parses; the log shows the path but not the token.
        EXPECT_NE(server.Stderr().find("PUT /uc_users/"), std::string::npos);
        EXPECT_EQ(server.Stderr().find(account.token), std::string::npos);
    }
    // The embedded default lives in the working folder.
    EXPECT_TRUE(std::filesystem::exists(folder / "backend.db"));
    // The process is gone once its scope has closed, so its database file is no longer in use.
    std::filesystem::remove_all(folder);
}

TEST(BackendProcess, RefusesABadCommandLine) {
    struct Case {
        std::vector<std::string> arguments;
        int exitCode;
    };
    // Exit code 2 stands for a command line that cannot be understood: no port, a port without a
    // value, not a number or above 65535, or an unknown option. Code 1 stands for a well-formed
    // line whose database or configuration file cannot be used.
    const std::vector<Case> cases = {
        {{}, 2},
        {{"--port"}, 2},
        {{"--port", "http"}, 2},
        {{"--port", "70000"}, 2},
        {{"--port", "0", "--colour", "red"}, 2},
        {{"--port", "0", "--db", "mysql://x"}, 1},
        {{"--port", "0", "--remote-config", "/nonexistent/remote.json"}, 1},
    };
    for (const Case& c : cases) {
        BackendProcess server(c.arguments);
        // An empty address means that the process never announced that it was listening.
        EXPECT_EQ(server.Url(), "");
        EXPECT_EQ(server.Stop(), c.exitCode) << server.Stderr();
        EXPECT_EQ(server.Stdout(), "");
    }
}

// Starts two backend processes on one new PostgreSQL database for each test, so whatever they
// agree on must have passed through that database. Each asks for port 0 and so gets a port of its
// own.
class BackendTwoProcesses : public ::testing::Test {
protected:
    void SetUp() override {
        PostgresCluster* cluster = PostgresCluster::Shared();
        if (cluster == nullptr) {
            // Skipping in SetUp also keeps the test body from running, so it never meets the empty
            // server pointers.
            GTEST_SKIP() << PostgresCluster::MissingReason();
        }
        const std::string database = cluster->NewDatabase();
        for (auto& server : m_servers) {
            server =
                std::make_unique<BackendProcess>(std::vector<std::string>{"--port", "0", "--db", database});
            ASSERT_NE(server->Url(), "") << server->Stderr();
        }
    }
    std::unique_ptr<BackendProcess> m_servers[2];
};

TEST_F(BackendTwoProcesses, TakeTurnsOnOnePlayersWritesWithoutLosingAny) {
    BackendClient first(m_servers[0]->Url());
    BackendClient second(m_servers[1]->Url());
    BackendClient* clients[] = {&first, &second};
    const BackendAccount player = first.SignUp();
    // The token was issued by the first server and is accepted by the second, so accounts are
    // shared through the database.
    ASSERT_EQ(second.Send("GET", "/auth/user", "", player.token).body, json({{"uid", player.uid}}));
    const std::string record = "/uc_users/" + player.uid;

    constexpr int kTurns = 20;
    json expected = json::object();
    for (int turn = 0; turn < kTurns; ++turn) {
        // Even turns go through the first server and odd ones through the second. Each turn
        // overwrites Diamond and adds a key of its own, so a server working from an outdated copy
        // would lose the other's keys.
        BackendClient& client = *clients[turn % 2];
        ASSERT_EQ(client.Send("PUT", record + "/Diamond.json", std::to_string(turn), player.token).status,
                  200);
        const std::string key = "k" + std::to_string(turn);
        ASSERT_EQ(client.Send("PATCH", record + ".json", json({{key, turn}}).dump(), player.token).status,
                  200);
        expected[key] = turn;
        // What one server committed, the other reads at once.
        EXPECT_EQ(clients[(turn + 1) % 2]->Send("GET", record + "/Diamond.json", "", player.token).body,
                  json(turn));
    }
    // After 20 turns the last Diamond written is 19, next to the keys k0 to k19.
    expected["Diamond"] = kTurns - 1;
    EXPECT_EQ(first.Send("GET", record + ".json", "", player.token).body, expected);
    EXPECT_EQ(second.Send("GET", record + ".json", "", player.token).body, expected);
}

TEST_F(BackendTwoProcesses, NeverMixTwoRecordsWrittenAtOnce) {
    const BackendAccount player = BackendClient(m_servers[0]->Url()).SignUp();
    const std::string record = "/uc_users/" + player.uid + ".json";
    // Each writer replaces the whole record with ten values of its own; whichever commits last
    // must be read back whole, never a blend of the two.
    const auto writer = [&](int index) {
        BackendClient client(m_servers[index]->Url());
        for (int round = 0; round < 15; ++round) {
            json body = json::object();
            for (int key = 0; key < 10; ++key) {
                // Writer 0 fills v0 to v9 and writer 1 fills v10 to v19, so a key's name tells who
                // wrote it and its value tells in which round.
                body["v" + std::to_string(key + index * 10)] = round;
            }
            EXPECT_EQ(client.Send("PUT", record, body.dump(), player.token).status, 200);
        }
    };
    std::thread a(writer, 0);
    std::thread b(writer, 1);
    a.join();
    b.join();
    const json stored = BackendClient(m_servers[1]->Url()).Send("GET", record, "", player.token).body;
    ASSERT_TRUE(stored.is_object());
    // A blend of both writers would hold more than ten keys.
    EXPECT_EQ(stored.size(), 10u) << stored.dump();
    // v0 comes from the first writer alone, so its presence tells whose record was committed last.
    const bool fromFirst = stored.contains("v0");
    for (int key = 0; key < 10; ++key) {
        // Whoever commits last does so with the final round, number 14 of 0 to 14. The default of
        // -1 makes a missing key fail as well.
        EXPECT_EQ(stored.value("v" + std::to_string(key + (fromFirst ? 0 : 10)), -1), 14) << stored.dump();
    }
}

} // namespace
} // namespace Quenbrook::Testing
