#pragma once

namespace Quenbrook {

class App;
class LogBacklog;

// Plays the game without a window through the automation protocol on standard input and output.
// The lines `startup` kept while the game came up are the first `log`'s.
int RunDriver(App& app, int fps, LogBacklog& startup);

} // namespace Quenbrook
