#pragma once

namespace Quenbrook {

class DataManager;

// Every chapter of the catalogue holds this many levels, and a picture this many pieces.
inline constexpr int kLevelsPerChapter = 4;
inline constexpr int kPiecesOfPicture = 4;

// Moves the stored progress to the next level: CurrentLevel + 1, or, when the catalogue has no
// such level, the first level of the next chapter with WillEnterNext set.
void AdvanceLevel(DataManager& data);

struct LevelRef {
    int Chapter = 1;
    int Level = 1;
    bool operator==(const LevelRef&) const = default;
};

// The level the stored progress stands on: the one being played, until an advance moves past it.
LevelRef StoredLevel(const DataManager& data);

// The piece a finished level adds to its picture, from the finished levels counted so far
// (PicPieces after the count): 0 to 3, 3 for the piece that completes a picture.
int NewPieceIndex(int picPieces);

} // namespace Quenbrook
