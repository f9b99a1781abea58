#pragma once

namespace Quenbrook {

class Engine;
class Features;

// Makes the task manager for the run and joins the task button and dialog to the home and level
// screens; the game calls it once when it is made.
void RegisterTasks(Engine& engine, Features& features);

} // namespace Quenbrook
