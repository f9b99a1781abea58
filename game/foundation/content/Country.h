#pragma once

#include "game/foundation/content/CountryType.h"

#include <string>
#include <vector>

namespace Quenbrook {

// The content bundle of one language. Asset fields hold asset names ("" = none):
// pictures for LOGOImage and AllImage, configuration assets for the *Data fields.
struct Country {
    int ID = 0;
    // Qualified: the field carries the name of its type.
    Quenbrook::CountryType CountryType = Quenbrook::CountryType::English;
    std::string EnglishName;
    std::string LOGOImage;
    std::string LevelWordData;
    std::vector<std::string> AllImage;
    bool GuideEnabled = false;
    // The language runs Challenge mode ("Enbled": enabled).
    bool ChallengeEnbled = false;
    std::string ChallengeConfigData;
    std::string NamesData;
    bool InfiniteEnabled = false;
    std::string InfiniteConfigData;
};

} // namespace Quenbrook
