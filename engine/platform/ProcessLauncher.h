#pragma once

#include <string>
#include <vector>

namespace Quenbrook {

// Starts argv[0] (looked up on PATH) with the given arguments, each passed to
// the program exactly as it stands: no shell sees them. Does not wait for the
// program; finished children are reaped on later calls. Returns false when the
// program could not be started.
bool LaunchProcess(const std::vector<std::string>& argv);

} // namespace Quenbrook
