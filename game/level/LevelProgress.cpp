#include "game/level/LevelProgress.h"

#include "game/foundation/DataManager.h"

namespace Quenbrook {

void AdvanceLevel(DataManager& data) {
    int chapter = data.CurrentChapter();
    int level = data.CurrentLevel() + 1;
    if (data.GetLevelData(chapter, level, 1)) {
        data.SetCurrentLevel(level);
        data.WillEnterNext = false;
        return;
    }
    data.SetCurrentChapter(chapter + 1);
    data.SetCurrentLevel(1);
    data.WillEnterNext = true;
}

} // namespace Quenbrook
