#pragma once

#include <functional>
#include <string>

#include "engine/core/LocalDateTime.h"
#include "game/foundation/ads/VideoType.h"

namespace Quenbrook {

// The game's side of the ads, behind DataManager: placement names, the counters and milestones
// of shown ads, and the task event of a watched video. It keeps no state of its own (the counters
// live in the settings store), so a reward that arrives after a scene change still lands.
namespace AdGate {

constexpr const char* kWatchRewardVideoCount = "watchrewardvideocount";
constexpr const char* kShowAdInterstitialCount = "showadinterstitialcount";

// True when a video started; overEvent runs once when its reward is granted, after the task event
// and the counter, failEvent once when the player closes it before. On false, or when it fails
// to display, neither callback ever runs (on false a tip tells the player no video is ready). The question
// clock is held while it is on screen.
bool ShowRewardVideo(VideoType type, std::function<void()> overEvent, std::function<void()> failEvent);
// True when an interstitial started; only those are counted.
bool ShowAdInterstitial(std::function<void()> closeEvent, const std::string& placeName);
void ShowBanner();

// The back-to-home placements ask only when no date is stored, or the stored one is before today.
bool HomeInterstitialDue(const std::string& lastHomeInterstitialTime, const LocalDateTime& now);

} // namespace AdGate
} // namespace Quenbrook
