#pragma once

namespace Quenbrook {

class Engine;
class Features;

// The daily check-in and the lucky wheel join the home screen. Content that is missing or refused
// leaves the one it belongs to out (one log line): the home then skips the check-in or hides the
// wheel's button.
void RegisterDaily(Engine& engine, Features& features);

} // namespace Quenbrook
