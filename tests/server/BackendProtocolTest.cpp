// The backend's protocol as its callers see it, on both storage engines.
#include "tests/server/BackendEngineParam.h"
#include "tests/support/BackendClient.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace Quenbrook::Testing {
namespace {

using nlohmann::json;

// The search resumes behind the inserted text, so a replacement that contains the pattern is not
// replaced again. The pattern must not be empty, as an empty text is found at every position.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// Runs each test once per storage engine, with a new server and one signed-up user, m_me. When the
// engine is not available, SetUp skips the test before the server and client exist, and the body
// does not run.
class BackendProtocol : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        BackendServerFixture::Options options;
        if (!BackendOptionsFor(GetParam(), options)) {
            GTEST_SKIP() << PostgresCluster::MissingReason();
        }
        m_server = std::make_unique<BackendServerFixture>(options);
        m_client = std::make_unique<BackendClient>(m_server->Url());
        m_me = m_client->SignUp();
    }

    // A path below the signed-up user's own record: "" is the record itself.
    std::string Own(const std::string& relative) const {
        // "a/b" becomes /uc_users/<uid>/a/b.json, and "" becomes /uc_users/<uid>.json without a
        // trailing slash.
        return "/uc_users/" + m_me.uid + (relative.empty() ? "" : "/" + relative) + ".json";
    }
    // Signs the request with m_me's token; a test that needs another user or no token calls
    // m_client directly.
    BackendReply Send(const std::string& method, const std::string& path, const std::string& body = "") {
        return m_client->Send(method, path, body, m_me.token);
    }

    // Declared before the client and so destroyed after it.
    std::unique_ptr<BackendServerFixture> m_server;
    std::unique_ptr<BackendClient> m_client;
    BackendAccount m_me;
};

TEST_P(BackendProtocol, SignsUpAnonymouslyWithoutMakingANode) {
    const BackendAccount other = m_client->SignUp();
    // The whole text has to match: 28 letters or digits for the id, 64 lowercase hex digits for
    // the token.
    EXPECT_TRUE(std::regex_match(m_me.uid, std::regex("[A-Za-z0-9]{28}"))) << m_me.uid;
    EXPECT_TRUE(std::regex_match(m_me.token, std::regex("[0-9a-f]{64}"))) << m_me.token;
    EXPECT_NE(m_me.uid, other.uid);
    EXPECT_NE(m_me.token, other.token);

    const BackendReply user = Send("GET", "/auth/user");
    EXPECT_EQ(user.status, 200);
    EXPECT_EQ(user.body, json({{"uid", m_me.uid}}));
    EXPECT_EQ(m_client->Send("GET", "/auth/user", "", other.token).body, json({{"uid", other.uid}}));
    // The root still reads null, so signing up leaves no trace in the data tree.
    EXPECT_EQ(Send("GET", "/.json").body, json(nullptr));
}

TEST_P(BackendProtocol, RefusesRequestsWithoutAValidToken) {
    const std::string path = Own("Diamond");
    struct Case {
        const char* name;
        std::string method;
        std::string path;
        std::string token;
    };
    // The refusals cover a missing token, one of the right form that was never issued, one that is
    // a character short, and a real one passed in the query, which does not count as signing in.
    const std::vector<Case> cases = {
        {"no token, user", "GET", "/auth/user", ""},
        {"no token, read", "GET", path, ""},
        {"no token, write", "PUT", path, ""},
        {"unknown token", "GET", path, std::string(64, 'a')},
        {"token cut short", "PUT", path, m_me.token.substr(0, 63)},
        {"token in the address only", "PUT", path + "?auth=" + m_me.token, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BackendReply reply = m_client->Send(c.method, c.path, "5", c.token);
        EXPECT_EQ(reply.status, 401);
        EXPECT_TRUE(reply.body["error"].is_string());
    }
    // None of the refused writes may have left a value behind.
    EXPECT_EQ(Send("GET", Own("")).body, json(nullptr));
}

struct TreeStep {
    const char* method;
    std::string path; // below the user's record
    std::string body;
};

// Runs its steps in order on an empty record, then compares a single read. An expected null stands
// for a node that is missing or was deleted.
struct TreeCase {
    const char* name;
    std::vector<TreeStep> steps;
    std::string readPath;
    json expected;
};

TEST_P(BackendProtocol, KeepsTheTreeAsWritten) {
    // Wraps the number 1 in 32 objects, the deepest nesting that is accepted; the test for bad
    // input sends 33.
    const std::string deep32 = [] {
        std::string text = "1";
        for (int i = 0; i < 32; ++i) {
            text = "{\"n\":" + text + "}";
        }
        return text;
    }();
    const std::string longName(128, 'k');
    // The JSON library reads a braced list as an object when each element is a pair led by a
    // string; the real list is therefore parsed from text. The sibling cases use names that are
    // easily caught with a's subtree: they share its first letter, "-" and "0" sort on either side
    // of "/", and "_" is a wildcard in SQL patterns.
    const std::vector<TreeCase> cases = {
        {"a missing node reads null", {}, "nothing/here", nullptr},
        {"a value and its parents", {{"PUT", "a/b", "5"}}, "", {{"a", {{"b", 5}}}}},
        {"put replaces the whole node",
         {{"PUT", "a", R"({"x":1,"y":2})"}, {"PUT", "a", R"({"z":3})"}},
         "a",
         {{"z", 3}}},
        {"put null deletes", {{"PUT", "a", R"({"x":1})"}, {"PUT", "a", "null"}}, "", nullptr},
        {"patch replaces only the named children",
         {{"PUT", "", R"({"a":1,"b":{"c":2},"d":3})"}, {"PATCH", "", R"({"b":{"e":4},"d":null})"}},
         "",
         {{"a", 1}, {"b", {{"e", 4}}}}},
        {"delete takes the subtree",
         {{"PUT", "", R"({"a":{"x":{"y":1},"k":2}})"}, {"DELETE", "a/x", ""}},
         "",
         {{"a", {{"k", 2}}}}},
        {"an object left without children vanishes",
         {{"PUT", "a/b/c", "1"}, {"DELETE", "a/b/c", ""}},
         "",
         nullptr},
        {"empty texts, zeros and false are values, empty objects are not",
         {{"PUT", "", R"({"s":"","z":0,"f":false,"e":{},"l":[]})"}},
         "",
         {{"s", ""}, {"z", 0}, {"f", false}}},
        {"a write below a value makes it an object",
         {{"PUT", "a", "5"}, {"PUT", "a/b", "1"}},
         "a",
         {{"b", 1}}},
        {"a value over an object replaces it", {{"PUT", "a", R"({"b":1})"}, {"PUT", "a", "7"}}, "a", 7},
        {"numbers keep their form and digits in a text stay a text",
         {{"PUT", "", R"({"regTime":1735000000123,"code":"0123","f":1.5,"neg":-3})"}},
         "",
         {{"regTime", 1735000000123LL}, {"code", "0123"}, {"f", 1.5}, {"neg", -3}}},
        {"lists are kept as values",
         {{"PUT", "l", R"([1,"two",{"x":3}])"}},
         "l",
         json::parse(R"([1,"two",{"x":3}])")},
        {"siblings sharing a prefix stay out of a node's subtree",
         {{"PUT", "", R"({"a":{"x":1},"a-b":2,"a_b":3,"a0":4,"ab":{"c":5},"A":6})"}},
         "a",
         {{"x", 1}}},
        {"deleting a node leaves siblings sharing its prefix",
         {{"PUT", "", R"({"a":{"x":1},"a-b":2,"a_b":3,"a0":4,"ab":{"c":5}})"}, {"DELETE", "a", ""}},
         "",
         {{"a-b", 2}, {"a_b", 3}, {"a0", 4}, {"ab", {{"c", 5}}}}},
        {"nesting of 32 and segments of 128 characters are accepted",
         {{"PUT", longName, deep32}},
         longName,
         json::parse(deep32)},
    };
    for (const TreeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one server, so each starts by clearing the record. The first has nothing
        // to clear, which shows that deleting a missing node also answers 200.
        ASSERT_EQ(Send("DELETE", Own("")).status, 200);
        for (const TreeStep& step : c.steps) {
            const BackendReply reply = Send(step.method, Own(step.path), step.body);
            ASSERT_EQ(reply.status, 200) << step.method << " " << step.path << ": " << reply.raw;
        }
        EXPECT_EQ(Send("GET", Own(c.readPath)).body, c.expected);
    }
}

TEST_P(BackendProtocol, RefusesBadInputAndStoresNothing) {
    // Opens and closes 33 arrays, one more than the accepted depth.
    const std::string deep33 = std::string(33, '[') + std::string(33, ']');
    std::string segments33;
    for (int i = 0; i < 33; ++i) {
        segments33 += "/s";
    }
    // Over the limit with the body as the server sees it, whatever the headers say.
    const std::string tooLarge = "\"" + std::string(size_t{1} << 20, 'x') + "\"";
    struct Case {
        const char* name;
        std::string method;
        std::string path;
        std::string body;
        int status;
    };
    // Each row breaks one rule, just past its limit where there is one. The path of 33 segments
    // lies outside the user's record and still gets 400 and not 403, so the form of a request is
    // checked before the right to write.
    const std::vector<Case> cases = {
        {"a dot in a segment", "PUT", Own("a.b"), "1", 400},
        {"an encoded space", "PUT", Own("a%20b"), "1", 400},
        {"an empty segment", "PUT", "/uc_users/" + m_me.uid + "//x.json", "1", 400},
        {"a parent segment", "PUT", "/uc_users/" + m_me.uid + "/../" + m_me.uid + "/x.json", "1", 400},
        {"a segment of 129 characters", "PUT", Own(std::string(129, 'k')), "1", 400},
        {"a path of 33 segments", "PUT", segments33 + ".json", "1", 400},
        {"a bad segment on a read", "GET", Own("a$b"), "", 400},
        {"a body that is not JSON", "PUT", Own("a"), "{\"x\":", 400},
        {"a body nesting 33 deep", "PUT", Own("a"), deep33, 400},
        {"a key with a dot", "PUT", Own(""), R"({"a.b":1})", 400},
        {"an empty key", "PUT", Own(""), R"({"":1})", 400},
        {"a bad key deep down", "PATCH", Own(""), R"({"a":{"b c":1}})", 400},
        {"a patch that is not an object", "PATCH", Own(""), "5", 400},
        {"a body over 1 MiB", "PUT", Own("a"), tooLarge, 413},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BackendReply reply = Send(c.method, c.path, c.body);
        // The reply is cut to 200 characters to keep a failure message readable.
        EXPECT_EQ(reply.status, c.status) << reply.raw.substr(0, 200);
        EXPECT_TRUE(reply.body.is_object() && reply.body["error"].is_string()) << reply.raw.substr(0, 200);
    }
    // One look at the root after the loop covers all the cases: had any of them stored something,
    // it would not read null.
    EXPECT_EQ(Send("GET", "/.json").body, json(nullptr));
}

// One request made by one of three users. Any status other than 200 also means that the reply
// carries an error text and the tree stays as it was.
struct RuleCase {
    const char* name;
    const char* actor; // "A", "B" or "C"
    const char* method;
    std::string path; // {A}, {B} stand for the users' ids
    std::string body;
    int status;
};

TEST_P(BackendProtocol, LetsEachUserWriteOnlyWhatIsTheirs) {
    const std::map<std::string, BackendAccount> users = {
        {"A", m_me}, {"B", m_client->SignUp()}, {"C", m_client->SignUp()}};
    // Puts the real ids in place of {A}, {B} and {C}, in paths and bodies alike. Ids are made of
    // letters and digits, so an inserted one can never look like another placeholder.
    const auto fill = [&](std::string text) {
        for (const auto& [name, account] : users) {
            text = Replace(text, "{" + name + "}", account.uid);
        }
        return text;
    };
    const std::string& tokenB = users.at("B").token;
    // Gives B a record and a link called SB, so the cases have something belonging to another user
    // to reach for.
    ASSERT_EQ(m_client->Send("PUT", fill("/uc_users/{B}.json"), R"({"Diamond":5})", tokenB).status, 200);
    ASSERT_EQ(
        m_client->Send("PUT", "/uc_ids/fbId/app/SB.json", fill(R"({"afid":"","uid":"{B}"})"), tokenB).status,
        200);

    // The cases run in order on one tree, and accepted writes stay in it. A patch from above is
    // judged by the children it names, so A may patch /uc_users.json with its own record, while a
    // PUT there is refused even with an empty object. A new link must name its writer as uid, and
    // an existing one can be neither deleted nor stripped of its uid, not even by its owner.
    const std::vector<RuleCase> cases = {
        {"own record", "A", "PUT", "/uc_users/{A}/Diamond.json", "10", 200},
        {"own record by patch from above", "A", "PATCH", "/uc_users.json", R"({"{A}":{"x":1}})", 200},
        {"another's value", "A", "PUT", "/uc_users/{B}/Diamond.json", "10", 403},
        {"another's record by patch", "A", "PATCH", "/uc_users/{B}.json", R"({"Diamond":10})", 403},
        {"another's record by patch from above", "A", "PATCH", "/uc_users.json", R"({"{B}":{"x":1}})", 403},
        {"another's record deleted", "A", "DELETE", "/uc_users/{B}.json", "", 403},
        {"all records", "A", "PUT", "/uc_users.json", "{}", 403},
        {"the root", "A", "PUT", "/.json", R"({"x":1})", 403},
        {"a place no rule names", "A", "PUT", "/other/x.json", "1", 403},
        {"a new link to oneself", "A", "PUT", "/uc_ids/fbId/app/S1.json", R"({"afid":"","uid":"{A}"})", 200},
        {"a new link by patch", "A", "PATCH", "/uc_ids/fbId/app.json", R"({"S2":{"afid":"","uid":"{A}"}})",
         200},
        {"a new link to another", "A", "PUT", "/uc_ids/fbId/app/S3.json", R"({"afid":"","uid":"{B}"})", 403},
        {"a new link without a uid", "A", "PUT", "/uc_ids/fbId/app/S4.json", R"({"afid":""})", 403},
        {"links written from above", "A", "PUT", "/uc_ids/fbId/app.json", R"({"S5":{"uid":"{A}"}})", 403},
        {"another's link, its afid only", "A", "PUT", "/uc_ids/fbId/app/SB/afid.json", R"("x")", 403},
        {"another's link deleted", "A", "DELETE", "/uc_ids/fbId/app/SB.json", "", 403},
        {"one's own link deleted", "B", "DELETE", "/uc_ids/fbId/app/SB.json", "", 403},
        {"one's own link, its uid dropped", "B", "PATCH", "/uc_ids/fbId/app/SB.json", R"({"uid":null})", 403},
        {"reading another's record", "A", "GET", "/uc_users/{B}.json", "", 200},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = fill(c.path);
        const std::string read = path.substr(0, path.find('?'));
        // Taken afresh for each case, since an accepted write changes the tree. Comparing the
        // whole tree also catches a refused write that landed somewhere else.
        const json before = m_client->Send("GET", "/.json", "", m_me.token).body;
        const BackendReply reply = m_client->Send(c.method, path, fill(c.body), users.at(c.actor).token);
        EXPECT_EQ(reply.status, c.status) << reply.raw;
        if (c.status != 200) {
            EXPECT_TRUE(reply.body["error"].is_string());
            EXPECT_EQ(m_client->Send("GET", "/.json", "", m_me.token).body, before);
        }
    }
}

// Holding a link that used to point at a record gives the right to delete that record, but not to
// write to it.
TEST_P(BackendProtocol, HandsARecordOverToWhoeverTakesItsLink) {
    const BackendAccount other = m_client->SignUp();
    const BackendAccount third = m_client->SignUp();
    const std::string record = "/uc_users/" + other.uid + ".json";
    const std::string link = "/uc_ids/fbId/app/777.json";
    // The other user creates both the record and the link to it; the steps below then move the
    // link to m_me.
    ASSERT_EQ(m_client->Send("PUT", record, R"({"Diamond":5,"token":"t"})", other.token).status, 200);
    ASSERT_EQ(m_client->Send("PUT", link, R"({"afid":"","uid":")" + other.uid + "\"}", other.token).status,
              200);

    struct Step {
        const char* name;
        const BackendAccount* actor;
        const char* method;
        std::string path;
        std::string body;
        int status;
    };
    // The order matters: the same DELETE by the same user is refused before the link is taken and
    // accepted after it. The bystander's attempt in between shows that the right belongs to the
    // taker and not to everyone once the link has moved.
    const std::vector<Step> steps = {
        {"not handed over yet", &m_me, "DELETE", record, "", 403},
        {"the link taken", &m_me, "PUT", "/uc_ids/fbId/app/777/uid.json", "\"" + m_me.uid + "\"", 200},
        {"a bystander still may not", &third, "DELETE", record, "", 403},
        {"the taker may not write it", &m_me, "PUT", "/uc_users/" + other.uid + "/Diamond.json", "1", 403},
        {"the taker deletes it", &m_me, "DELETE", record, "", 200},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        EXPECT_EQ(m_client->Send(step.method, step.path, step.body, step.actor->token).status, step.status);
    }
    EXPECT_EQ(Send("GET", record).body, json(nullptr));
    // Taking the link changed its uid alone, and deleting the record left the link in place.
    EXPECT_EQ(Send("GET", link).body, json({{"afid", ""}, {"uid", m_me.uid}}));
}

TEST_P(BackendProtocol, NeverLogsAToken) {
    ASSERT_EQ(Send("PUT", Own("Diamond"), "3").status, 200);
    ASSERT_EQ(Send("GET", "/auth/user").status, 200);
    // This token is real but stands in the query, so the request is refused; its log line must
    // still not show it.
    ASSERT_EQ(m_client->Send("GET", Own("") + "?auth=" + m_me.token).status, 401);
    // The logger runs after the answer is sent: one more request orders it behind the last line.
    ASSERT_EQ(m_client->Send("GET", "/.info/connected.json").status, 200);
    const std::vector<std::string> lines = m_server->LogLines();
    // Without any lines the loop below would pass without checking anything.
    EXPECT_FALSE(lines.empty());
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find(m_me.token), std::string::npos) << line;
    }
}

// Each test runs twice, once for sqlite and once for postgresql.
INSTANTIATE_TEST_SUITE_P(Engines, BackendProtocol, ::testing::ValuesIn(kBackendEngines));

} // namespace
} // namespace Quenbrook::Testing
