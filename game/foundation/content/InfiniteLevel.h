#pragma once

#include <string>
#include <vector>

namespace Quenbrook {

// One true-or-false statement of the endless mode.
struct InfiniteLevelItem {
    int ID = 0;
    std::string Tips;
    // "TRUE" for a true statement; anything else reads as false.
    std::string Answer;
    // Its difficulty as written in the record; the block it stands in decides.
    int Difficult = 0;
    // Where the fact was checked; kept for review, never shown.
    std::string Ref;

    bool IsTrue() const { return Answer == "TRUE"; }
};

// The statements of one difficulty, in ascending ID without gaps.
struct InfiniteLevelDifficult {
    int Difficult = 0;
    std::vector<InfiniteLevelItem> LevelList;
};

// The endless mode's statement bank: block k - 1 holds difficulty k.
struct InfiniteLevelConfig {
    std::vector<InfiniteLevelDifficult> LevelDifficultList;
};

} // namespace Quenbrook
