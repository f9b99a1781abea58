#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/LocalDateTime.h"

namespace Quenbrook {

struct CommandLine {
    bool driver = false;
    bool help = false;
    std::filesystem::path dataDir; // empty: the default persistent folder
    std::optional<LocalDateTime> now;
    // Given by --seed; without it the driver plays a fixed seed and the window a fresh one.
    std::optional<uint32_t> seed;
    int fps = 60;
    int frames = -1; // window: quit after this many frames (a smoke test)
    // The content server's base address for this run; empty: the setting decides.
    std::string contentServer;
    // The game backend's address for this run, in place of the setting.
    std::string backend;
    // A deep link the system opened the game with: the last argument, when it is not an option.
    std::string link;
};

// The seed a session replays with when none is given: the driver's and the tests' default.
inline constexpr uint32_t kReplaySeed = 20261223u;

// Returns nothing and fills error when the arguments are wrong.
std::optional<CommandLine> ParseCommandLine(int argc, char** argv, std::string& error);
const char* CommandLineUsage();

} // namespace Quenbrook
