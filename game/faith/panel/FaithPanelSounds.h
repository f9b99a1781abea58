#pragma once

#include <string>

#include "game/faith/FaithTypes.h"

namespace Quenbrook {

// The faith panel's clips, in FaithAudioType order: "Faith" followed by the member's name, so the
// music is "FaithBgm" and a bubble's tap "FaithPopClick".
namespace FaithPanelSounds {

std::string ClipName(FaithAudioType type);
// One effect, through the game's audio (and its sound switch).
void Play(FaithAudioType type);

} // namespace FaithPanelSounds

} // namespace Quenbrook
