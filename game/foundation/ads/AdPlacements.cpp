#include "game/foundation/ads/AdPlacements.h"

namespace Quenbrook {

const char* VideoPlacementName(VideoType type) {
    for (const AdPlacements::Video& video : AdPlacements::kVideos) {
        if (video.type == type) {
            return video.name;
        }
    }
    return "";
}

} // namespace Quenbrook
