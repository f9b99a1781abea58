// What reading the content server's files costs: unscrambling beside a plain copy of the same
// bytes, and opening the shipped level pack as a start does.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "game/resources/formats/EDTCommon.h"
#include "game/resources/formats/LevelPack.h"
#include "game/resources/formats/PlayableLevelList.h"
#include "game/resources/formats/ResTableSetting.h"

namespace Quenbrook {
namespace {

EDTCommon& Scrambler() {
    static EDTCommon scrambler(*ResTableFromShipped(AssetStore::DefaultShippedDir()),
                               [] { return uint8_t{3}; });
    return scrambler;
}

void Configure(benchmark::internal::Benchmark* b) {
    b->Arg(64 << 10)->Arg(16 << 20)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(
        benchmark::kMicrosecond);
}

void BM_Unscramble(benchmark::State& state) {
    std::vector<uint8_t> data(static_cast<size_t>(state.range(0)), 0x5A);
    for (auto _ : state) {
        Scrambler().Apply(17, data);
        benchmark::DoNotOptimize(data.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_Unscramble)->Apply(Configure);

void BM_Memcpy(benchmark::State& state) {
    std::vector<uint8_t> from(static_cast<size_t>(state.range(0)), 0x5A);
    std::vector<uint8_t> to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_Memcpy)->Apply(Configure);

// Read, unscramble, read the pack, check its level list: what a start does before the home screen.
void BM_OpenShippedPack(benchmark::State& state) {
    const auto file = AssetStore::DefaultShippedDir() / "LvAssets" / "spainlevel";
    for (auto _ : state) {
        auto bytes = ReadWholeFile(file);
        auto content = Scrambler().DecryptionFile(*bytes);
        std::string error;
        auto pack = LevelPack::Read(*content, error);
        auto list = ReadPlayableLevelList(pack->Find("SpainLevel")->bytes, "SpainLevel", error);
        benchmark::DoNotOptimize(list.get());
    }
}
BENCHMARK(BM_OpenShippedPack)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Quenbrook
