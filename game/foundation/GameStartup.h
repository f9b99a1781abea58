#pragma once

namespace Quenbrook {

// The start of a run as the home scene does it when it is created: the outside services (once a
// run), the player store, then the language, which loads the level list. Safe to call again.
void StartGameServices();

} // namespace Quenbrook
