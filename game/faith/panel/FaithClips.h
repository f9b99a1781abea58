#pragma once

namespace Quenbrook {

class ClipPlayer;

// The panel's animations as clips of the engine's clip player, under the names the panel plays.
// Each clip poses its node (and the node's first child, the picture that moves inside it).
namespace FaithClips {

// A tree animation: its idle clip, and its grow clip when it has one.
void AddTreeClips(ClipPlayer& player, int spine);
// "SHU", the level-up flourish (about 1.2 s).
void AddFlourishClip(ClipPlayer& player);
// "DJ" (idle, breathing) and "shuohua" (talking) of the guide figure, about 2 s each.
void AddGuideClips(ClipPlayer& player);
// "FK", a card reveal on the full tree (about 1.5 s).
void AddRevealClip(ClipPlayer& player);

inline constexpr float kTreeIdleTime = 3.0f;
inline constexpr float kTreeGrowTime = 1.0f;
inline constexpr float kFlourishTime = 1.2f;
inline constexpr float kGuideTime = 2.0f;
inline constexpr float kRevealTime = 1.5f;

} // namespace FaithClips

} // namespace Quenbrook
