#pragma once

namespace Quenbrook {

class Engine;
class Features;

// Joins the challenge mode to the game: its manager for the whole run, started with the first
// scene when the language runs the mode; the level scene's start ends any round; and the driver's
// "challenge" command, which refreshes the state as the lobby does and reads the rankings.
void RegisterChallengeMode(Engine& engine, Features& features);

} // namespace Quenbrook
