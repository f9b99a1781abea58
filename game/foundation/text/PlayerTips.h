#pragma once

#include <functional>
#include <string>

namespace Quenbrook {

// Why a tap did nothing, told to the player in one floating line. The scene's floating tip takes
// the tips while it exists, so that any part of the game (the ad gate, a board, a dialog) can say
// why without knowing which scene is on screen.
namespace PlayerTips {

// Text keys of the tips the game gives.
constexpr const char* kNoPropLeft = "tips_no_prop";           // no prop, no diamonds for it, no video left
constexpr const char* kNoVideo = "tips_no_video";             // a video asked for and none is ready
constexpr const char* kRewardTaken = "tips_reward_taken";     // the reward was collected already
constexpr const char* kNoDiamonds = "tips_no_diamonds";       // a price the diamonds do not cover
constexpr const char* kNetworkFailed = "tips_network_failed"; // the backend did not answer

using Sink = std::function<void(const std::string& text)>;

// The last sink set takes the tips; only its owner removes it, so a scene that is built before
// the old one is gone keeps its own.
void SetSink(const void* owner, Sink sink);
void ClearSink(const void* owner);

// Floats the text of KEY in the active language; with no tip on screen it is only logged.
void Float(const std::string& key);
// Floats a text as it stands (the challenge's tips, which are not in the text table).
void FloatText(const std::string& text);

} // namespace PlayerTips
} // namespace Quenbrook
