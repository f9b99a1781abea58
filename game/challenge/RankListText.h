#pragma once

#include <string>
#include <vector>

#include "game/challenge/ChallengeRankPlayer.h"

namespace Quenbrook {

// What a stored list must be: the ten regulars, the twenty others, or a ranking of all 31.
enum class RankListKind { Regulars, Others, Ranking };

// The stored text of every challenge list: a compact JSON array of objects with the members
// "Gender", "Nick", "AvatarID", "Rank", "Score", "IsMe" and "Role" in that order, names as UTF-8.
namespace RankListText {

// An empty list is stored as "" (no list). A nickname that is not valid UTF-8 is written with
// U+FFFD in place of the broken bytes.
std::string Write(const std::vector<ChallengeRankPlayer>& list);

struct ReadResult {
    std::vector<ChallengeRankPlayer> list;
    // Why the text was refused; empty when it was taken (or was empty).
    std::string fault;
};

// Takes what Write produces and any JSON of that shape (members in any order, escapes). Refuses,
// without throwing, anything else: not an array of objects, a member missing or of another type,
// a count other than the kind's, a repeated Nick, a negative Score, a ranking without exactly one
// IsMe entry or a roster with one. A refused or empty text reads as an empty list.
ReadResult Read(const std::string& text, RankListKind kind);

} // namespace RankListText
} // namespace Quenbrook
