// quenbrook-pack: makes what the content server holds.
//
//   quenbrook-pack pack OUT NAME=FILE... [--seed N]    a scrambled level pack
//   quenbrook-pack scramble IN OUT [--seed N]
//   quenbrook-pack unscramble IN OUT
//   quenbrook-pack manifest DIR VERSION PATH...        DIR/manifest.json
//   quenbrook-pack site DIR                            the local content server's folder
//
// The scrambling table is the shipped service configuration's (QUENBROOK_CONTENT or content/).
// A fault prints one line to standard error and exits with 1; a wrong call exits with 2.

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"
#include "game/resources/formats/EDTCommon.h"
#include "game/resources/formats/ResTableSetting.h"
#include "tools/pack/PackCommands.h"

namespace {

int Usage() {
    fmt::print(stderr,
               "usage: quenbrook-pack pack OUT NAME=FILE... [--seed N] | scramble IN OUT [--seed N] | "
               "unscramble IN OUT | manifest DIR VERSION PATH... | site DIR\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    using namespace Quenbrook;
    // Library log lines would add to the one line a fault prints.
    Log::SetStderrEnabled(false);
    std::vector<std::string> args(argv + 1, argv + argc);
    PackCommands::Call call;
    if (!PackCommands::ParseCall(args, call)) {
        return Usage();
    }
    std::random_device entropy;
    auto table = ResTableFromShipped(AssetStore::DefaultShippedDir());
    if (!table) {
        fmt::print(stderr,
                   "quenbrook-pack: the setting ResTable in config/sdk_config.json is missing or bad\n");
        return 1;
    }
    EDTCommon scrambler(*table, [&entropy] { return static_cast<uint8_t>(entropy() % 255); });
    std::string error;
    if (!PackCommands::Run(call, scrambler, AssetStore::DefaultShippedDir(), error)) {
        fmt::print(stderr, "quenbrook-pack: {}\n", error);
        return 1;
    }
    return 0;
}
