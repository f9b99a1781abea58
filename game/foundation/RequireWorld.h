#pragma once

namespace Quenbrook {

// Checked once where a scene is built: the long-lived managers a scene's code reaches without a
// null check (the player store, the texts, the audio and the services facade) are all there. One
// missing is a fault of the game's start-up: it is logged by name and stops the program.
void RequireWorld(const char* scene);

} // namespace Quenbrook
