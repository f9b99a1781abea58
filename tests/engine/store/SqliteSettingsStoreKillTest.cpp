#include "engine/store/SqliteSettingsStore.h"
#include "tests/engine/store/StoreTestSupport.h"

#include <gtest/gtest.h>

#include <csignal>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Quenbrook {
namespace {

// Only async-signal-safe-ish work after fork: the child opens its own store and never
// returns into the test runner.
[[noreturn]] void SaveForever(const std::filesystem::path& path, int reportFd) {
    SqliteSettingsStore store(path);
    for (int i = 1;; ++i) {
        store.SetInt("counter", i);
        store.SetString("key" + std::to_string(i), std::to_string(i));
        if (!store.Save()) {
            _exit(2);
        }
        if (write(reportFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) {
            _exit(3);
        }
    }
}

// Reads one reported value; false at end of stream or after the timeout.
bool ReadReport(int fd, int timeoutMs, int& value) {
    pollfd wait{fd, POLLIN, 0};
    if (poll(&wait, 1, timeoutMs) <= 0) {
        return false;
    }
    return read(fd, &value, sizeof value) == static_cast<ssize_t>(sizeof value);
}

TEST(SqliteSettingsStore, EverySaveThatReturnedSurvivesAKill) {
    StoreTest::TempDir dir;
    const std::filesystem::path path = dir.Path() / "settings.db";
    StoreTest::LogCapture quiet;

    for (int round = 0; round < 3; ++round) { // each round kills at another point of a save
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            SaveForever(path, fds[1]);
        }
        close(fds[1]);

        int last = 0;
        int value = 0;
        while (last < 40 + 17 * round && ReadReport(fds[0], 20000, value)) {
            last = value;
        }
        kill(child, SIGKILL);
        while (ReadReport(fds[0], 20000, value)) { // reports already in the pipe count too
            last = value;
        }
        close(fds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child stopped by itself";
        ASSERT_GT(last, 0);

        SqliteSettingsStore store(path);
        ASSERT_TRUE(store.IsOpen());
        // The save in flight when the kill came may or may not have landed; nothing before it may be missing.
        int counter = store.GetInt("counter");
        EXPECT_GE(counter, last);
        EXPECT_LE(counter, last + 1);
        for (int i = 1; i <= last; ++i) {
            ASSERT_EQ(store.GetString("key" + std::to_string(i)), std::to_string(i)) << "saved value " << i;
        }
        store.DeleteAll();
        ASSERT_TRUE(store.Save());
    }
    EXPECT_TRUE(quiet.Lines().empty());
}

} // namespace
} // namespace Quenbrook
