#include <set>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "game/infinite/InfiniteValues.h"
#include "tests/game/infinite/InfiniteFixture.h"

namespace Quenbrook::Testing {
namespace {

struct InfiniteManagerTest : InfiniteWorld {
    // The difficulty of each of `count` statements of one game, failing on an empty draw or on a
    // statement given twice before its pool was refilled.
    std::vector<int> Draws(int count) {
        std::vector<int> difficulties;
        std::set<int> givenInRun;
        int runDifficulty = 0;
        for (int n = 0; n < count; ++n) {
            bool answerTrue = false;
            const InfiniteLevelItem* item = Manager().GetCurrentInfiniteLevel(n == 0, answerTrue);
            if (!item) {
                ADD_FAILURE() << "statement " << n + 1 << " was an empty draw";
                return difficulties;
            }
            EXPECT_EQ(answerTrue, item->Answer == "TRUE");
            const int difficulty = Manager().CurrentDiffcult();
            if (difficulty != runDifficulty) {
                givenInRun.clear();
                runDifficulty = difficulty;
            }
            EXPECT_TRUE(givenInRun.insert(item->ID).second) << "statement " << item->ID << " repeated";
            EXPECT_EQ(item->Difficult, difficulty) << "statement " << n + 1;
            difficulties.push_back(difficulty);
        }
        return difficulties;
    }
    // The difficulties of the runs of equal difficulty, in order.
    static std::vector<int> Runs(const std::vector<int>& draws) {
        std::vector<int> runs;
        for (int d : draws) {
            if (runs.empty() || runs.back() != d) {
                runs.push_back(d);
            }
        }
        return runs;
    }
    static std::vector<int> Repeat(int value, int times) {
        return std::vector<int>(static_cast<size_t>(times), value);
    }
};

TEST_F(InfiniteManagerTest, TheClimbGivesFiveThenSixOfEachThenStaysAtFiveUntilItsPoolIsEmpty) {
    Manager().SetLevelAsset(BankOfSizes({10, 10, 10, 10, 10}));
    std::vector<int> draws = Draws(33);
    std::vector<int> climb;
    for (auto [difficulty, times] : {std::pair{1, 5}, {2, 6}, {3, 6}, {4, 6}, {5, 10}}) {
        std::vector<int> run = Repeat(difficulty, times);
        climb.insert(climb.end(), run.begin(), run.end());
    }
    climb.resize(33);
    EXPECT_EQ(draws, climb);
    EXPECT_EQ(draws[5], 2);  // the 6th statement
    EXPECT_EQ(draws[22], 4); // the 23rd
    EXPECT_EQ(draws[23], 5); // the 24th, the first of difficulty 5
    EXPECT_EQ(draws[30], 5); // the 31st, from what is left of its pool
    EXPECT_TRUE(Manager().IsRound());
}

TEST_F(InfiniteManagerTest, TheWanderDrainsThePoolsDownAndUpAndRefillsWhatItLeaves) {
    Manager().SetLevelAsset(BankOfSizes({10, 10, 10, 10, 10}));
    // After the climb: what is left of 5, 4, 3, 2 and 1, then the refilled pools up and down again.
    std::vector<int> draws = Draws(30 + 3 + 4 + 4 + 4 + 5 + 10 * 5);
    EXPECT_EQ(Runs(std::vector<int>(draws.begin() + 29, draws.end())),
              (std::vector<int>{5, 4, 3, 2, 1, 2, 3, 4, 5, 4}));
    EXPECT_EQ(std::vector<int>(draws.begin() + 33, draws.begin() + 37), Repeat(4, 4));
    EXPECT_EQ(std::vector<int>(draws.begin() + 45, draws.begin() + 50), Repeat(1, 5));
    EXPECT_EQ(std::vector<int>(draws.begin() + 50, draws.begin() + 60), Repeat(2, 10));
}

TEST_F(InfiniteManagerTest, WithTheSmallestBankTheWanderPassesThePoolsTheClimbDrainedAndNeverDrawsEmpty) {
    Manager().SetLevelAsset(BankOfSizes({5, 6, 6, 6, 7}));
    std::vector<int> draws = Draws(30 + 6 * 3 + 7 + 6 * 3 + 5 + 6 * 2);
    EXPECT_EQ(draws[23], 5);
    EXPECT_EQ(draws[29], 5); // the last of pool 5
    // Pools 4 to 1 were emptied by the climb: the move goes on down to 1, turns, and the refilled
    // pools give their statements from 2 on.
    EXPECT_EQ(Runs(std::vector<int>(draws.begin() + 24, draws.end())),
              (std::vector<int>{5, 2, 3, 4, 5, 4, 3, 2, 1, 2, 3}));
    EXPECT_EQ(std::vector<int>(draws.begin() + 30, draws.begin() + 36), Repeat(2, 6));
}

TEST_F(InfiniteManagerTest, ANewGameStartsTheClimbAgain) {
    Manager().SetLevelAsset(BankOfSizes({5, 6, 6, 6, 7}));
    Draws(40);
    std::vector<int> again = Draws(6);
    EXPECT_EQ(again, (std::vector<int>{1, 1, 1, 1, 1, 2}));
    EXPECT_FALSE(Manager().IsRound());
}

TEST_F(InfiniteManagerTest, PoolsHoldEveryIdOfTheirBlockAndLookupsFindTheirStatement) {
    Manager().SetLevelAsset(BankOfSizes({5, 6, 6, 6, 7}));
    EXPECT_EQ(Manager().GetDiffcultLevels(2), (std::vector<int>{6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(Manager().GetDiffcultLevels(6), std::vector<int>{});
    ASSERT_NE(Manager().GetInfiniteLevelData(5, 30), nullptr);
    EXPECT_EQ(Manager().GetInfiniteLevelData(5, 30)->Tips, "statement 30");
    EXPECT_EQ(Manager().GetInfiniteLevelData(4, 30), nullptr);
}

TEST_F(InfiniteManagerTest, PropsArePaidWithOwnedPropsFirstThenWithDiamondsOrRefused) {
    struct Case {
        PropType kind;
        int propTime, propHint, diamonds;
        bool paid;
        int propTimeAfter, propHintAfter, diamondsAfter;
    };
    const Case cases[] = {
        {PropType::Time, 3, 0, 100, true, 2, 0, 100},     {PropType::Time, 0, 0, 100, true, 0, 0, 80},
        {PropType::Time, 0, 0, 19, false, 0, 0, 19},      {PropType::Hint, 0, 1, 100, true, 0, 0, 100},
        {PropType::Hint, 0, 0, 120, true, 0, 0, 0},       {PropType::Hint, 0, 0, 119, false, 0, 0, 119},
        {PropType::PassLevel, 2, 2, 100, true, 2, 2, 80}, {PropType::PassLevel, 0, 0, 19, false, 0, 0, 19},
        {PropType::Delete, 0, 0, 5, true, 0, 0, 5},
    };
    for (const Case& c : cases) {
        Data().SetPropTime(c.propTime);
        Data().SetPropHint(c.propHint);
        Data().SetDiamond(c.diamonds);
        SCOPED_TRACE(static_cast<int>(c.kind));
        SCOPED_TRACE(c.diamonds);
        EXPECT_EQ(Manager().MinusDrop(c.kind), c.paid);
        EXPECT_EQ(Data().PropTime(), c.propTimeAfter);
        EXPECT_EQ(Data().PropHint(), c.propHintAfter);
        EXPECT_EQ(Data().Diamond(), c.diamondsAfter);
    }
    // Three owned time props cost no diamonds until all three are used, then 20 each.
    Data().SetPropTime(3);
    Data().SetDiamond(50);
    std::vector<int> diamonds;
    for (int i = 0; i < 5; ++i) {
        Manager().MinusDrop(PropType::Time);
        diamonds.push_back(Data().Diamond());
    }
    EXPECT_EQ(diamonds, (std::vector<int>{50, 50, 50, 30, 10}));
    EXPECT_FALSE(Manager().MinusDrop(PropType::Time));
}

TEST_F(InfiniteManagerTest, OnlyAHigherScoreIsANewRecordAndTheBestBeforeIsReturned) {
    struct Step {
        int score;
        bool isNew;
        int bestBefore;
        int stored;
    };
    // A fresh 0 is no record (nothing is written), an equal score neither.
    const Step steps[] = {{0, false, 0, -1},
                          {120, true, 0, 120},
                          {120, false, 120, 120},
                          {90, false, 120, 120},
                          {300, true, 120, 300}};
    for (const Step& s : steps) {
        bool isNew = true;
        EXPECT_EQ(Manager().GetInfiniteHighScore(s.score, isNew), s.bestBefore) << s.score;
        EXPECT_EQ(isNew, s.isNew) << s.score;
        EXPECT_EQ(engine->Store().GetInt(InfiniteValues::HighScore.key, -1), s.stored) << s.score;
    }
}

TEST_F(InfiniteManagerTest, TheShippedBankIsTakenAndARefusedOneHidesTheHomeButton) {
    ASSERT_NE(Manager().LevelAsset(), nullptr);
    EXPECT_TRUE(Manager().IsAvailable());
    Seconds(3); // past the cold start's loading bar
    Node* button = engine->Scenes().SceneRoot().FindDeep("BtInfiniteMode");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->IsActiveInHierarchy());

    Manager().SetLevelAsset(nullptr);
    EXPECT_FALSE(Manager().IsAvailable());
    engine->Scenes().LoadScene("Start");
    Seconds(1);
    button = engine->Scenes().SceneRoot().FindDeep("BtInfiniteMode");
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->IsActiveInHierarchy());
}

} // namespace
} // namespace Quenbrook::Testing
