#pragma once

namespace Quenbrook {

class Features;

// The challenge's side of the home screen: its button opens the lobby, and a finished round
// comes back onto the lobby's rank dialog. The lobby is built into each home scene.
void RegisterChallengeHome(Features& features);

} // namespace Quenbrook
