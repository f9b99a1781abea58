// The link the system opens the game with comes as the window's last argument.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Quenbrook {
namespace {

// Builds an argv like the one main gets, with the program name first. The name goes in before the
// pointers are taken, since inserting moves the strings; they point into args, which lives until
// the return.
std::optional<CommandLine> Parse(std::vector<std::string> args, std::string& error) {
    args.insert(args.begin(), "quenbrook");
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    return ParseCommandLine(static_cast<int>(argv.size()), argv.data(), error);
}

TEST(CommandLineLink, OnlyTheLastArgumentThatIsNoOptionIsTheLink) {
    struct Case {
        std::vector<std::string> args;
        bool parses;
        std::string link;
    };
    // A link followed by an option or by a second link fails the parse, while options alone leave
    // the link empty.
    const std::vector<Case> cases = {
        {{"--seed", "3", "quenbrook://open?referrer=a%3Db"}, true, "quenbrook://open?referrer=a%3Db"},
        {{"https://x/"}, true, "https://x/"},
        {{"--seed", "3"}, true, ""},
        {{"https://x/", "--seed", "3"}, false, ""},
        {{"https://x/", "https://y/"}, false, ""},
        {{"--bogus"}, false, ""},
    };
    for (const Case& c : cases) {
        std::string error;
        const std::optional<CommandLine> line = Parse(c.args, error);
        // Stops at the first wrong outcome and prints that case's last argument; the link is
        // compared only for cases that parse.
        ASSERT_EQ(line.has_value(), c.parses) << c.args.back();
        if (line) {
            EXPECT_EQ(line->link, c.link);
        }
    }
}

} // namespace
} // namespace Quenbrook
