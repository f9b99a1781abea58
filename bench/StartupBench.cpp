#include <benchmark/benchmark.h>

#include <filesystem>

#include "tests/support/DriverProcess.h"

namespace Quenbrook {
namespace {

// Process start to the first frame: the first answer of a driver on a fresh install.
void BM_DriverStartToFirstFrame(benchmark::State& state) {
    auto base = Testing::FreshTempDir("bench-start");
    int run = 0;
    for (auto _ : state) {
        auto data = base / std::to_string(run++);
        Testing::DriverProcess game(data);
        auto answer = game.Send("wait 0.02"); // one frame
        benchmark::DoNotOptimize(answer);
        state.PauseTiming();
        game.Send("quit");
        game.Finish();
        state.ResumeTiming();
    }
    std::filesystem::remove_all(base);
}
BENCHMARK(BM_DriverStartToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

} // namespace
} // namespace Quenbrook
