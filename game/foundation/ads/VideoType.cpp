#include "game/foundation/ads/VideoType.h"

namespace Quenbrook {

const char* VideoPlacementName(VideoType type) {
    switch (type) {
    case VideoType::Shop:
        return "shopback";
    case VideoType::Prop:
        return "props";
    case VideoType::Changzhu:
        return "freecoins";
    case VideoType::Level:
        return "levelbox";
    case VideoType::Dialy:
        return "daily_reward";
    case VideoType::PassLevel:
        return "passlevel";
    case VideoType::Life:
        return "life";
    case VideoType::DownPicture:
        return "downpic";
    case VideoType::Challenge:
        return "challenge";
    case VideoType::GetLife:
        return "getlife";
    case VideoType::Wheel:
        return "wheel";
    case VideoType::NoDrop:
        return "Props_ads";
    }
    return "";
}

} // namespace Quenbrook
