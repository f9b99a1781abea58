#pragma once

#include <string>

namespace Quenbrook {

// One entry of a challenge ranking or roster.
struct ChallengeRankPlayer {
    // Always 0: written for the stored form, never read.
    int Gender = 0;
    // Unique within a list; lists are matched by it.
    std::string Nick;
    int AvatarID = 0;
    // 1-based place; 0 until ranked; for the player possibly an estimated place beyond the list.
    int Rank = 0;
    int Score = 0;
    bool IsMe = false;
    // 0 the player, 1 a regular rival, 2 one of the others.
    int Role = 0;

    bool operator==(const ChallengeRankPlayer&) const = default;
};

inline constexpr int kRolePlayer = 0;
inline constexpr int kRoleRegular = 1;
inline constexpr int kRoleOther = 2;

} // namespace Quenbrook
