#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/faith/FaithTypes.h"

namespace Quenbrook {

// The list texts of the faith save game and the rules of the day's bubble list. A bubble list has
// one entry per slot: 0 an empty slot, any other value a bubble worth that much faith. The first
// levelSlots entries are fed by right answers, the rest by faith tasks.
namespace FaithDaily {

// "5,10,0" from {5, 10, 0}: the values joined by split, no separator at the end.
std::string BuildStringFromCollection(const std::vector<int>& values, char split);
// The pieces of text between the splits, empty pieces skipped; a piece that is not a whole number
// of 0 or more reads as nothing.
std::vector<std::optional<int>> BuildListFromString(const std::string& text, char split);

// Feeds faith into level slot `slot` (0-based). A slot holds at most cap; a surplus fills the next
// level slot to cap and adds what is left to the slot after that, and so on, never past the last
// level slot: what is left over then is dropped.
void FeedLevelSlot(std::vector<int>& slots, int slot, int faith, int levelSlots, int cap);
// Puts a bubble into the first empty task slot; false (and the faith is lost) when none is empty.
bool FeedTaskSlot(std::vector<int>& slots, int faith, int levelSlots);
// Empties the first slot of the type's range that holds exactly this much faith (bubbles are
// matched by value, not by position); false when none does.
bool TakeByValue(std::vector<int>& slots, int faith, FaithType type, int levelSlots);

} // namespace FaithDaily
} // namespace Quenbrook
