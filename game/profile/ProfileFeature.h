#pragma once

namespace Quenbrook {

class Engine;
class Features;

// Makes the achievement manager for the run (it owns the player's identity from then on) and
// joins the profile panel to the home's avatar button and to the player's own ranking row.
void RegisterProfile(Engine& engine, Features& features);

} // namespace Quenbrook
