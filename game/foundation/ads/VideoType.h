#pragma once

namespace Quenbrook {

// Where a rewarded video is offered; each placement reports under its own name (AdPlacements.h).
enum class VideoType : int {
    Shop = 0,
    Prop = 1,
    // The free-diamonds video that is always on offer ("changzhu": standing, permanent).
    Changzhu = 2,
    Level = 3,
    // The daily check-in's double reward.
    Dialy = 4,
    PassLevel = 5,
    Life = 6,
    DownPicture = 7,
    Challenge = 8,
    GetLife = 9,
    Wheel = 10,
    NoDrop = 11,
};

// The placement name sent with a show, from AdPlacements::kVideos; a value outside the table
// sends "".
const char* VideoPlacementName(VideoType type);

} // namespace Quenbrook
