#include "game/level/LevelProgress.h"

#include "tests/game/level/LevelSceneFixture.h"

namespace Quenbrook::Testing {
namespace {

// The shipped catalogue: four levels to a chapter, so the roll-over is real content.
using LevelProgressTest = LevelSceneFixture;

TEST_F(LevelProgressTest, AdvancingMovesToTheNextLevelOrRollsOverIntoTheNextChapter) {
    struct Case {
        int chapter, level;
        int nextChapter, nextLevel;
        bool willEnterNext;
    };
    const int last = data->MaxChapter();
    for (const Case& c : {Case{1, 1, 1, 2, false}, Case{1, 3, 1, 4, false}, Case{1, 4, 2, 1, true},
                          Case{2, 4, 3, 1, true}, Case{last, 4, last + 1, 1, true}}) {
        data->SetCurrentChapter(c.chapter);
        data->SetCurrentLevel(c.level);
        data->SetCurrentOrder(2);
        data->SetWillEnterNext(!c.willEnterNext);
        AdvanceLevel(*data);
        EXPECT_EQ(data->CurrentChapter(), c.nextChapter) << c.chapter << "." << c.level;
        EXPECT_EQ(data->CurrentLevel(), c.nextLevel) << c.chapter << "." << c.level;
        EXPECT_EQ(data->WillEnterNext(), c.willEnterNext) << c.chapter << "." << c.level;
        EXPECT_EQ(data->CurrentOrder(), 2); // the order is the level scene's business
    }
}

TEST(LevelPieces, TheNewPieceOfAFinishedLevel) {
    struct Case {
        int picPieces, piece;
    };
    for (const Case& c :
         {Case{1, 0}, Case{2, 1}, Case{3, 2}, Case{4, 3}, Case{6, 1}, Case{8, 3}, Case{13, 0}}) {
        EXPECT_EQ(NewPieceIndex(c.picPieces), c.piece) << c.picPieces;
    }
}

} // namespace
} // namespace Quenbrook::Testing
