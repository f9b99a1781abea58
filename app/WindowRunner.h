#pragma once

namespace Quenbrook {

class App;

// Runs the game in a portrait window until it quits; `frames` > 0 stops after that many frames.
int RunWindow(App& app, int frames);

} // namespace Quenbrook
