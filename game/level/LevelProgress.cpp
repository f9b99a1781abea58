#include "game/level/LevelProgress.h"

#include "game/foundation/DataManager.h"

namespace Quenbrook {

void AdvanceLevel(DataManager& data) {
    int chapter = data.CurrentChapter();
    int level = data.CurrentLevel() + 1;
    if (data.GetLevelData(chapter, level, 1)) {
        data.SetCurrentLevel(level);
        data.SetWillEnterNext(false);
        return;
    }
    data.SetCurrentChapter(chapter + 1);
    data.SetCurrentLevel(1);
    data.SetWillEnterNext(true);
}

LevelRef StoredLevel(const DataManager& data) {
    return {data.CurrentChapter(), data.CurrentLevel()};
}

int NewPieceIndex(int picPieces) {
    int c = picPieces % kPiecesOfPicture;
    return c == 0 ? kPiecesOfPicture - 1 : c - 1;
}

} // namespace Quenbrook
