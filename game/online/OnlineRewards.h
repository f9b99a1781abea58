#pragma once

namespace Quenbrook {

class Engine;
class Features;

// Joins the online-time rewards to the game: the manager behind the prop bar's gift, the home
// screen's rewards button with its dialog, and the start check at every scene start.
void RegisterOnlineRewards(Engine& engine, Features& features);

} // namespace Quenbrook
