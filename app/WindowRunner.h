#pragma once

namespace Quenbrook {

struct CommandLine;

// Builds the game and runs it in a portrait window until it quits; `frames` > 0 stops after that
// many frames. 1 when no window could be opened.
int RunWindow(const CommandLine& line);

} // namespace Quenbrook
