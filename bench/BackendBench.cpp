// What a saved value costs through the backend: one PUT answered (so committed) on each engine,
// and how many such writes four players get through one and two server processes sharing
// PostgreSQL. StoreBench's bare SQLite upsert with synchronous=FULL is the yardstick beside them.
#include "tests/support/BackendClient.h"
#include "tests/support/BackendProcess.h"
#include "tests/support/BackendServerFixture.h"
#include "tests/support/PostgresCluster.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace Quenbrook {
namespace {

using Testing::BackendAccount;
using Testing::BackendClient;
using Testing::BackendProcess;
using Testing::BackendServerFixture;
using Testing::PostgresCluster;

// A cluster that syncs its commits, as a deployed one would; one for the whole run.
PostgresCluster* DurableCluster() {
    static std::unique_ptr<PostgresCluster> cluster = []() -> std::unique_ptr<PostgresCluster> {
        try {
            return std::make_unique<PostgresCluster>(true);
        } catch (const std::exception&) {
            return nullptr;
        }
    }();
    return cluster.get();
}

void Configure(benchmark::internal::Benchmark* b) {
    b->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
}

void BM_BackendPutRoundTrip(benchmark::State& state, bool postgres) {
    BackendServerFixture::Options options;
    if (postgres) {
        if (DurableCluster() == nullptr) {
            state.SkipWithError("PostgreSQL is not installed");
            return;
        }
        options.database = DurableCluster()->NewDatabase();
    }
    BackendServerFixture server(options);
    BackendClient client(server.Url());
    const BackendAccount player = client.SignUp();
    const std::string path = "/uc_users/" + player.uid + "/Diamond.json";
    int value = 0;
    for (auto _ : state) {
        if (client.Send("PUT", path, std::to_string(++value), player.token).status != 200) {
            state.SkipWithError("PUT failed");
            break;
        }
    }
}
BENCHMARK_CAPTURE(BM_BackendPutRoundTrip, Sqlite, false)->Apply(Configure);
BENCHMARK_CAPTURE(BM_BackendPutRoundTrip, Postgresql, true)->Apply(Configure);

// Four players, each on its own connection, writing their own records as fast as they are
// answered; the players are spread over the server processes in turn.
void BM_BackendFourClients(benchmark::State& state) {
    constexpr int kClients = 4;
    constexpr int kWritesPerClient = 50;
    if (DurableCluster() == nullptr) {
        state.SkipWithError("PostgreSQL is not installed");
        return;
    }
    const std::string database = DurableCluster()->NewDatabase();
    std::vector<std::unique_ptr<BackendProcess>> servers;
    for (int64_t i = 0; i < state.range(0); ++i) {
        servers.push_back(
            std::make_unique<BackendProcess>(std::vector<std::string>{"--port", "0", "--db", database}));
        if (servers.back()->Url().empty()) {
            state.SkipWithError("a server did not start");
            return;
        }
    }
    std::vector<std::unique_ptr<BackendClient>> clients;
    std::vector<BackendAccount> players;
    clients.reserve(kClients);
    players.reserve(kClients);
    for (int i = 0; i < kClients; ++i) {
        clients.push_back(
            std::make_unique<BackendClient>(servers[static_cast<size_t>(i) % servers.size()]->Url()));
        players.push_back(clients.back()->SignUp());
    }
    std::atomic<int> failures{0};
    for (auto _ : state) {
        std::vector<std::thread> threads;
        threads.reserve(kClients);
        for (int i = 0; i < kClients; ++i) {
            threads.emplace_back([&, i] {
                const std::string path = "/uc_users/" + players[static_cast<size_t>(i)].uid + "/Diamond.json";
                for (int n = 0; n < kWritesPerClient; ++n) {
                    if (clients[static_cast<size_t>(i)]
                            ->Send("PUT", path, std::to_string(n), players[static_cast<size_t>(i)].token)
                            .status != 200) {
                        ++failures;
                    }
                }
            });
        }
        for (std::thread& thread : threads) {
            thread.join();
        }
    }
    if (failures > 0) {
        state.SkipWithError("some writes failed");
    }
    state.SetItemsProcessed(state.iterations() * kClients * kWritesPerClient);
}
BENCHMARK(BM_BackendFourClients)
    ->ArgName("processes")
    ->Arg(1)
    ->Arg(2)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Quenbrook
