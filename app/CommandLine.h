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
    uint32_t seed = 20261223u;
    int fps = 60;
    int frames = -1; // window: quit after this many frames (a smoke test)
};

// Returns nothing and fills error when the arguments are wrong.
std::optional<CommandLine> ParseCommandLine(int argc, char** argv, std::string& error);
const char* CommandLineUsage();

} // namespace Quenbrook
