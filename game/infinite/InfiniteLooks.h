#pragma once

#include <string>
#include <vector>

namespace Quenbrook::InfiniteLooks {

// The pictures of the endless mode, in the game's one flat style.
inline const std::vector<std::string> kAnswerSprites = {"Infinite/answer_normal", "Infinite/answer_right",
                                                        "Infinite/answer_wrong"};
inline const std::vector<std::string> kDiamondSprites = {"Head/diamond", "Infinite/diamond_dim"};
inline const std::vector<std::string> kHeartSprites = {"Infinite/heart_full", "Infinite/heart_lost"};
inline constexpr const char* kLightHeart = "Infinite/heart_light";

inline std::vector<std::string> NumberSprites() {
    std::vector<std::string> digits;
    digits.reserve(10);
    for (int d = 0; d < 10; ++d) {
        digits.push_back("Infinite/num_" + std::to_string(d));
    }
    return digits;
}

} // namespace Quenbrook::InfiniteLooks
