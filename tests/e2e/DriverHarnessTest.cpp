#include "tests/support/DriverProcess.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

namespace Quenbrook::Testing {
namespace {

using Json = nlohmann::json;

TEST(DriverHarness, AGameThatCrashesFailsTheTestWithTheSignalAndItsLastWords) {
    auto data = FreshTempDir("harness-crash");
    WriteDamagedStore(data); // gives the game something to say on its standard error
    DriverProcess game(data);
    ASSERT_EQ(game.Send("scene")["scene"], "Start");
    // Aborted, as a failed check or an unhandled exception ends it, and gone (not yet reaped)
    // before the next command is written: the write meets a broken pipe, which must not end the
    // test binary.
    ASSERT_EQ(kill(game.Pid(), SIGABRT), 0);
    siginfo_t info{};
    ASSERT_EQ(waitid(P_PID, static_cast<id_t>(game.Pid()), &info, WEXITED | WNOWAIT), 0);
    Json answer;
    EXPECT_NONFATAL_FAILURE(answer = game.Send("wait 1"), "was killed by signal 6");
    EXPECT_TRUE(answer.is_null());
    EXPECT_NE(game.DeathReport().find("under the command `wait 1`"), std::string::npos) << game.DeathReport();
    EXPECT_NE(game.DeathReport().find("settings.db is damaged"), std::string::npos) << game.DeathReport();

    // Reported once; what follows answers nothing at once, and the harness lives on.
    EXPECT_TRUE(game.Send("scene").is_null());
    EXPECT_EQ(game.Finish(), -1);
}

TEST(DriverHarness, AGameThatExitsAtOnceFailsTheTestWithItsStatusAndItsMessage) {
    auto data = FreshTempDir("harness-exit");
    DriverProcess game(data, {"--fps", "many"});
    ASSERT_TRUE(game.Started());
    // Whether the command still fits in the pipe or finds it broken, the answer is the same.
    EXPECT_NONFATAL_FAILURE(game.Send("scene"), "exited with status 2");
    const std::string& report = game.DeathReport();
    EXPECT_NE(report.find("--fps wants a number"), std::string::npos) << report;
    EXPECT_NE(report.find("usage: quenbrook"), std::string::npos) << report;
    EXPECT_EQ(game.Finish(), 2);
}

} // namespace
} // namespace Quenbrook::Testing
