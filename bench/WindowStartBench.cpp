#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/DriverProcess.h"

extern char** environ;

namespace Quenbrook {
namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds from spawning the program to its "first frame presented" line on standard
// error; a negative value when it never says so.
double MillisecondsToFirstFrame(const std::vector<std::string>& args) {
    int err[2];
    if (pipe2(err, O_CLOEXEC) != 0) {
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    pid_t pid = -1;
    const Clock::time_point start = Clock::now();
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(err[1]);
    double elapsed = -1;
    std::string seen;
    char buffer[4096];
    while (spawned == 0 && elapsed < 0) {
        pollfd fd{err[0], POLLIN, 0};
        if (poll(&fd, 1, 10000) <= 0) {
            break;
        }
        ssize_t n = read(err[0], buffer, sizeof buffer);
        if (n <= 0) {
            break;
        }
        seen.append(buffer, static_cast<size_t>(n));
        if (seen.find("first frame presented") != std::string::npos) {
            elapsed = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        }
    }
    // The rest of its output is drained so that it can finish and exit.
    while (spawned == 0 && read(err[0], buffer, sizeof buffer) > 0) {
    }
    close(err[0]);
    if (spawned == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
    }
    return elapsed;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The window game from process start to its first frame on screen, against a bare SDL
// program that opens a window and presents one frame, run alternately under the same display
// so that both see the same machine. The game starts as a returning player would (its data
// folder already holds a save).
void BM_WindowStartAgainstBareSdl(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0); // the sound card, if any, is not what is measured
    const std::filesystem::path data = Testing::FreshTempDir("bench-window");
    const std::vector<std::string> game = {QUEN_GAME_BINARY, "--data", data.string(), "--frames", "1"};
    const std::vector<std::string> bare = {QUEN_BARE_WINDOW};
    MillisecondsToFirstFrame(game); // the first start creates the save
    constexpr int kRounds = 31;
    std::vector<double> gameTimes, bareTimes;
    // The display server tidies up after a program has gone (its window, its buffers) while the
    // next one is already starting, and whichever runs second pays for it: run back to back, the
    // program that followed the other was up to 40 ms slower. Each start therefore waits for a
    // settled display, and the order swaps every round.
    auto measure = [](const std::vector<std::string>& args) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        return MillisecondsToFirstFrame(args);
    };
    for (auto _ : state) {
        for (int i = 0; i < kRounds; ++i) {
            if (i % 2 == 0) {
                bareTimes.push_back(measure(bare));
                gameTimes.push_back(measure(game));
            } else {
                gameTimes.push_back(measure(game));
                bareTimes.push_back(measure(bare));
            }
        }
    }
    std::filesystem::remove_all(data);
    if (std::min(*std::min_element(gameTimes.begin(), gameTimes.end()),
                 *std::min_element(bareTimes.begin(), bareTimes.end())) < 0) {
        state.SkipWithError("a program never presented its first frame");
        return;
    }
    const double ratio = Median(gameTimes) / Median(bareTimes);
    state.counters["game_ms"] = Median(gameTimes);
    state.counters["bare_ms"] = Median(bareTimes);
    state.counters["ratio"] = ratio;
    std::printf("window start to first frame: game %.1f ms, bare SDL %.1f ms, ratio %.2f x (medians of %d)\n",
                Median(gameTimes), Median(bareTimes), ratio, kRounds);
}
BENCHMARK(BM_WindowStartAgainstBareSdl)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace
} // namespace Quenbrook
