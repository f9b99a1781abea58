#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "game/resources/formats/EDTCommon.h"

namespace Quenbrook::PackCommands {

struct Call {
    std::string command;
    std::vector<std::string> operands;
    int seed = -1;
};

// False when the words make no call of the tool.
bool ParseCall(const std::vector<std::string>& args, Call& call);
// False with error set to the one line that says what failed. shippedDir is the content folder the
// site is made from.
bool Run(const Call& call, const EDTCommon& scrambler, const std::filesystem::path& shippedDir,
         std::string& error);

} // namespace Quenbrook::PackCommands
