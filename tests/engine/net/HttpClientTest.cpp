/*
 * Runs HttpClient against loopback servers in the same process, so real transfers take place
 * without leaving the machine. Requests progress in the background, but their callbacks run only
 * when the test calls Poll. The tests therefore watch two sides: what the server has received or
 * answered, and what has been handed to callbacks. Short sleeps give something unwanted the time
 * to happen before a test states that it did not.
 */
#include "engine/net/HttpClient.h"

#include "tests/support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Quenbrook {
namespace {

using Test::LoopbackServer;
using namespace std::chrono_literals;

// Real transfers take real time: poll like the main loop would, but give up
// after a few seconds so a broken client fails instead of hanging.
bool PollUntil(HttpClient& client, const std::function<bool()>& done) {
    // The condition is tested before the first Poll, so a condition that already holds delivers
    // nothing further.
    auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        client.Poll();
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

// Unlike PollUntil, this never polls, so no callback can run while it waits. It returns silently
// at the deadline and leaves it to the caller's next check to fail.
void WaitUntil(const std::function<bool()>& done) {
    auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(5ms);
    }
}

TEST(HttpClient, DeliversAnswersOnlyInsidePoll) {
    LoopbackServer server({
        {"/hello", LoopbackServer::Response(200, "hello world")},
        {"/missing", LoopbackServer::Response(404, "gone")},
        {"/moved", LoopbackServer::Response(302, "", "Location: /hello\r\n")},
        {"/chunked", LoopbackServer::Chunked("in pieces")},
    });
    struct Case {
        std::string path;
        bool ok;
        long status;
        std::string body;
    };
    const std::vector<Case> cases = {
        {"/hello", true, 200, "hello world"},
        {"/missing", false, 404, "gone"},
        {"/moved", true, 200, "hello world"},
        {"/chunked", true, 200, "in pieces"},
    };

    HttpClient client;
    std::map<std::string, HttpResponse> got;
    for (const Case& c : cases) {
        // The path is copied into the callback, which runs long after this call and needs its own
        // key into the map.
        client.Get(server.Url(c.path), [&got, path = c.path](const HttpResponse& r) { got[path] = r; });
    }
    EXPECT_EQ(client.InFlight(), cases.size());

    // Every answer has been sent (the redirect costs a second one), yet nothing
    // reaches the game until the main loop polls.
    WaitUntil([&] { return server.Answered() == static_cast<int>(cases.size()) + 1; });
    // Answered counts what the server has sent. The pause lets the client take it in, so an early
    // callback would show up in the check below.
    std::this_thread::sleep_for(100ms);
    EXPECT_TRUE(got.empty());

    ASSERT_TRUE(PollUntil(client, [&] { return got.size() == cases.size(); }));
    EXPECT_EQ(client.InFlight(), 0u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const HttpResponse& r = got[c.path];
        EXPECT_EQ(r.ok, c.ok);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.body, c.body);
        // An error text goes with every failure here, even when the server answered: the 404 has
        // its status, its body "gone" and an error as well.
        EXPECT_EQ(r.error.empty(), c.ok);
    }
}

TEST(HttpClient, RefusesOtherSchemesAtTheNextPoll) {
    HttpClient client;
    // Besides foreign schemes, this covers an empty address, a path without a scheme, and "httpx",
    // which a bare comparison with the prefix "http" would let through.
    const std::vector<std::string> urls = {"file:///etc/passwd",  "ftp://127.0.0.1/x",
                                           "javascript:alert(1)", "",
                                           "httpx://example.com", "/relative/path"};
    std::vector<HttpResponse> got;
    for (const std::string& url : urls) {
        client.Get(url, [&](const HttpResponse& r) { got.push_back(r); });
    }
    // Even a request refused at once must not call back from inside Get, so callers need not
    // expect to be re-entered there.
    EXPECT_TRUE(got.empty());
    client.Poll();
    ASSERT_EQ(got.size(), urls.size());
    for (const HttpResponse& r : got) {
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error, "unsupported scheme");
    }
    EXPECT_EQ(client.InFlight(), 0u);
}

TEST(HttpClient, FailedTransfersSayWhatWentWrong) {
    // A second server that should never be contacted. It exists so that its count of accepted
    // connections can prove the ftp redirect was not followed.
    LoopbackServer elsewhere({});
    const std::string ftpThere = "ftp://127.0.0.1:" + std::to_string(elsewhere.Port()) + "/";
    LoopbackServer server({
        {"/big", LoopbackServer::Response(200, std::string(64, 'x'))},
        {"/bigchunked", LoopbackServer::Chunked(std::string(64, 'x'))},
        {"/tofile", LoopbackServer::Response(302, "", "Location: file:///etc/passwd\r\n")},
        {"/toftp", LoopbackServer::Response(302, "", "Location: " + ftpThere + "\r\n")},
        {"/loop", LoopbackServer::Response(302, "", "Location: /loop\r\n")},
        {"/hang", ""},
    });
    const std::vector<std::string> urls = {
        server.Url("/big"),
        server.Url("/bigchunked"),
        server.Url("/tofile"),
        server.Url("/toftp"),
        server.Url("/loop"),
        server.Url("/hang"),
        "http://127.0.0.1:" + std::to_string(LoopbackServer::UnusedPort()) + "/refused",
    };

    HttpClient client;
    // Both large bodies are 64 bytes, twice the limit. A chunked answer does not state its total
    // length in advance, so there the limit has to be applied as the data arrives.
    client.SetMaxBodyBytes(32);
    // Ends the request to /hang, which gets no answer, well inside the five seconds PollUntil
    // allows.
    client.SetTimeoutSeconds(0.5f);
    std::map<std::string, HttpResponse> got;
    for (const std::string& url : urls) {
        client.Get(url, [&got, url](const HttpResponse& r) { got[url] = r; });
    }
    ASSERT_TRUE(PollUntil(client, [&] { return got.size() == urls.size(); }));
    for (const std::string& url : urls) {
        SCOPED_TRACE(url);
        EXPECT_FALSE(got[url].ok);
        EXPECT_FALSE(got[url].error.empty());
    }
    EXPECT_NE(got[server.Url("/big")].error.find("larger than 32 bytes"), std::string::npos);
    EXPECT_NE(got[server.Url("/bigchunked")].error.find("larger than 32 bytes"), std::string::npos);
    // Redirects stop after a few hops and never leave http and https: the loop
    // was asked for once plus three times, and nothing knocked on the ftp address.
    EXPECT_EQ(server.Received(), 9);
    EXPECT_EQ(elsewhere.Accepted(), 0);
    // No peer, no status.
    EXPECT_EQ(got[urls.back()].status, 0);
}

TEST(HttpClient, GoneOwnersAndCancelledRequestsNeverCallBack) {
    LoopbackServer server({{"/a", LoopbackServer::Response(200, "a")},
                           {"/b", LoopbackServer::Response(200, "b")},
                           {"/hang", ""}});
    HttpClient client;
    int ownerless = 0, goneOwner = 0, livingOwner = 0, cancelled = 0;
    std::vector<std::string> crossed;

    // The client must not keep an owner alive by itself. If it did, the reset below would not end
    // "gone" and its callback would still run.
    auto gone = std::make_shared<int>(0);
    auto living = std::make_shared<int>(0);
    client.Get(server.Url("/a"), [&](const HttpResponse&) { ++ownerless; });
    client.Get(
        server.Url("/a"), [&](const HttpResponse&) { ++goneOwner; }, gone);
    client.Get(
        server.Url("/a"), [&](const HttpResponse&) { ++livingOwner; }, living);
    HttpClient::Handle dropped = client.Get(server.Url("/a"), [&](const HttpResponse&) { ++cancelled; });
    client.Cancel(dropped);
    // No Poll has run yet, so nothing can have been delivered before the owner goes away.
    gone.reset();

    // Two requests that each cancel the other: whichever is delivered first wins,
    // even when both answers arrive in the same Poll.
    HttpClient::Handle first = 0, second = 0;
    first = client.Get(server.Url("/a"), [&](const HttpResponse& r) {
        crossed.push_back(r.body);
        client.Cancel(second);
    });
    second = client.Get(server.Url("/b"), [&](const HttpResponse& r) {
        crossed.push_back(r.body);
        client.Cancel(first);
    });
    // Six requests were made, but the one cancelled straight away may never reach the server, so
    // five answers are all that can be relied on.
    WaitUntil([&] { return server.Answered() >= 5; });
    std::this_thread::sleep_for(100ms);

    // Waits for the client to be idle instead of counting callbacks, since several of these
    // requests must never call back.
    ASSERT_TRUE(PollUntil(client, [&] { return client.InFlight() == 0; }));
    EXPECT_EQ(ownerless, 1);
    EXPECT_EQ(goneOwner, 0);
    EXPECT_EQ(livingOwner, 1);
    EXPECT_EQ(cancelled, 0);
    EXPECT_EQ(crossed.size(), 1u);

    // Shutting down with a transfer that will never finish neither waits for it
    // nor calls back.
    bool called = false;
    // Held by pointer so that the client can be destroyed in the middle of the test.
    auto stopping = std::make_unique<HttpClient>();
    int before = server.Received();
    stopping->Get(server.Url("/hang"), [&](const HttpResponse&) { called = true; });
    // The request has to have reached the server first. Otherwise the client might be destroyed
    // before the transfer was under way, and the case would show nothing.
    WaitUntil([&] { return server.Received() > before; });
    stopping.reset();
    EXPECT_FALSE(called);
}

TEST(HttpClient, NetworkOffFailsNewRequestsAtOnceAndRunningOnesGoOn) {
    LoopbackServer server({{"/a", LoopbackServer::Response(200, "a")}});
    HttpClient client;
    bool online = true;
    // The client asks this function, so changing the variable is enough to switch the network off
    // between the two requests.
    client.SetOnline([&online] { return online; });
    std::optional<HttpResponse> before;
    client.Get(server.Url("/a"), [&](const HttpResponse& r) { before = r; });
    online = false;
    std::optional<HttpResponse> after;
    client.Get(server.Url("/a"), [&](const HttpResponse& r) { after = r; });
    // Waiting lets the running transfer finish, and the Poll after it delivers both results: the
    // real answer and the refusal.
    client.WaitForInFlight(std::chrono::milliseconds(5000));
    client.Poll();
    ASSERT_TRUE(before && after);
    EXPECT_TRUE(before->ok);
    EXPECT_FALSE(after->ok);
    EXPECT_EQ(after->error, "network off");
    // The refused request never reached the server.
    EXPECT_EQ(server.Received(), 1);
}

TEST(HttpClient, HeldTransfersWaitForTheReleaseAndThenGoOut) {
    LoopbackServer server({{"/a", LoopbackServer::Response(200, "a")}});
    HttpClient client;
    client.HoldTransfers();
    std::optional<HttpResponse> answer;
    client.Get(server.Url("/a"), [&](const HttpResponse& r) { answer = r; });
    // Nothing reaches the server while held, however long the loop runs.
    for (int frame = 0; frame < 20; ++frame) {
        client.Poll();
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_FALSE(answer);
    EXPECT_EQ(server.Received(), 0);
    client.ReleaseTransfers();
    ASSERT_TRUE(PollUntil(client, [&] { return answer.has_value(); }));
    EXPECT_TRUE(answer->ok);
    EXPECT_EQ(answer->body, "a");
}

TEST(HttpClient, WaitingForTransfersSpendsEachStalledOnesBudgetOnce) {
    LoopbackServer server({{"/stall", ""}, {"/a", LoopbackServer::Response(200, "a")}});
    HttpClient client;
    std::optional<HttpResponse> quick;
    // Never answered, so this request is what keeps the first wait going until its 300 ms are used
    // up.
    client.Get(server.Url("/stall"), [](const HttpResponse&) {});
    client.Get(server.Url("/a"), [&](const HttpResponse& r) { quick = r; });
    const auto start = std::chrono::steady_clock::now();
    client.WaitForInFlight(std::chrono::milliseconds(300));
    client.Poll();
    EXPECT_TRUE(quick && quick->ok);                        // delivered at the first Poll after the wait
    client.WaitForInFlight(std::chrono::milliseconds(300)); // the stalled one's budget is spent
    const auto waited = std::chrono::steady_clock::now() - start;
    // The lower bound shows that the first wait really held on for the stalled request and did not
    // return as soon as /a was done.
    EXPECT_GE(waited, std::chrono::milliseconds(250));
    EXPECT_LT(waited, std::chrono::milliseconds(2000));
}

TEST(HttpClient, RequestsOfOneLaneRunOneAtATimeInTheOrderMade) {
    LoopbackServer server({{"/stall", ""},
                           {"/a", LoopbackServer::Response(200, "a")},
                           {"/b", LoopbackServer::Response(200, "b")},
                           {"/free", LoopbackServer::Response(200, "f")}});
    HttpClient client;
    // Requests sharing this number queue behind one another. Lane 0, used below for /free, is not
    // held up by them.
    const uint64_t lane = client.NewLane();
    std::vector<std::string> answered;
    auto send = [&](const std::string& path, uint64_t onLane) {
        HttpRequest request;
        request.method = "PUT";
        request.url = server.Url(path);
        request.headers = {"Content-Type: application/json"};
        request.body = R"({"v":1})";
        request.lane = onLane;
        return client.Send(std::move(request),
                           [&answered, path](const HttpResponse&) { answered.push_back(path); });
    };
    // Occupies the lane, since it gets no answer, so /a and /b have to stay queued behind it.
    const HttpClient::Handle stalled = send("/stall", lane);
    send("/a", lane);
    send("/b", lane);
    send("/free", 0); // another lane does not wait
    ASSERT_TRUE(PollUntil(client, [&] { return !answered.empty(); }));
    // Time for /a to go out if the lane failed to hold it. The server's own count then shows that
    // it was never sent, not merely that its answer is still waiting.
    std::this_thread::sleep_for(100ms);
    client.Poll();
    EXPECT_EQ(answered, (std::vector<std::string>{"/free"}));
    EXPECT_EQ(server.RequestsFor("/a"), 0);
    // The lane moves on once its request has ended, here by a cancel.
    client.Cancel(stalled);
    // Three answers, not four: the cancelled request does not call back. /a and /b follow /free in
    // the order in which they were made.
    ASSERT_TRUE(PollUntil(client, [&] { return answered.size() == 3; }));
    EXPECT_EQ(answered, (std::vector<std::string>{"/free", "/a", "/b"}));
}

} // namespace
} // namespace Quenbrook
