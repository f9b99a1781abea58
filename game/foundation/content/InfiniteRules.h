#pragma once

#include "game/foundation/content/InfiniteLevel.h"

#include <string>
#include <vector>

namespace Quenbrook::InfiniteRules {

// A shipped bank gives every difficulty room to wander in, well past what one climb takes.
inline constexpr size_t kShippedPerDifficulty = 40;
// Within a block neither answer may be a safe guess.
inline constexpr int kLeastTruePercent = 40;
inline constexpr int kMostTruePercent = 60;
// What fits the question panel at the game's text size.
inline constexpr size_t kMaxStatementCharacters = 110;

// The rules a shipped bank keeps beyond the shape the game needs (InfiniteContent): at least
// kShippedPerDifficulty statements a block, ids 1, 2, 3 ... through the bank, an answer of exactly
// "TRUE" or "FALSE", the record's difficulty that of its block, a balance of true and false in each
// block, a statement of readable length that is never repeated, and a reference that reads.
// `file` labels the faults, which are appended to `faults`.
void CheckStatements(const std::string& file, const InfiniteLevelConfig& config,
                     std::vector<std::string>& faults);

} // namespace Quenbrook::InfiniteRules
