#pragma once

namespace Quenbrook {

class App;

// Plays the game without a window through the automation protocol on standard input and output.
int RunDriver(App& app, int fps);

} // namespace Quenbrook
