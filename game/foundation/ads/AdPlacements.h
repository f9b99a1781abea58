#pragma once

#include "game/foundation/ads/VideoType.h"

namespace Quenbrook {

// Every name the game's ads report under: each rewarded-video placement, and the interstitial.
// The names are what the ad reports read; they never change.
namespace AdPlacements {

struct Video {
    VideoType type;
    const char* name;
};

inline constexpr Video kVideos[] = {
    {VideoType::Shop, "shopback"},   {VideoType::Prop, "props"},          {VideoType::Changzhu, "freecoins"},
    {VideoType::Level, "levelbox"},  {VideoType::Dialy, "daily_reward"},  {VideoType::PassLevel, "passlevel"},
    {VideoType::Life, "life"},       {VideoType::DownPicture, "downpic"}, {VideoType::Challenge, "challenge"},
    {VideoType::GetLife, "getlife"}, {VideoType::Wheel, "wheel"},         {VideoType::NoDrop, "Props_ads"},
};

// "chaping" is the interstitial (a full-screen ad between screens): after a level, a failed level,
// a chapter reward, and on the way back home.
inline constexpr const char* kInterstitial = "chaping";

} // namespace AdPlacements
} // namespace Quenbrook
