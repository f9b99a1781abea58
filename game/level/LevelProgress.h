#pragma once

namespace Quenbrook {

class DataManager;

// Every chapter of the catalogue holds this many levels, and a picture this many pieces.
inline constexpr int kLevelsPerChapter = 4;
inline constexpr int kPiecesOfPicture = 4;

// Moves the stored progress to the next level: CurrentLevel + 1, or, when the catalogue has no
// such level, the first level of the next chapter with WillEnterNext set (the level-complete
// summary then looks back at level 4 of the chapter just left).
void AdvanceLevel(DataManager& data);

struct LevelRef {
    int Chapter = 1;
    int Level = 1;
    bool operator==(const LevelRef&) const = default;
};

// The level a level-complete summary shows: the stored one, or, right after an advance rolled
// over into the next chapter, the last level of the chapter left. Clears WillEnterNext, so a
// second summary would look at the stored level again.
LevelRef TakeSummaryLevel(DataManager& data);

// The piece a finished level adds to its picture, from the finished levels counted so far
// (PicPieces after the count): 0 to 3, 3 for the piece that completes a picture.
int NewPieceIndex(int picPieces);

} // namespace Quenbrook
