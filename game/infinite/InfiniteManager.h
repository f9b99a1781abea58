#pragma once

#include <map>
#include <memory>
#include <vector>

#include "game/foundation/content/InfiniteLevel.h"
#include "game/foundation/content/PropType.h"
#include "game/foundation/store/StoredValue.h"

namespace Quenbrook {

class Engine;

// The rules of the endless true-or-false game that outlive one scene: which statement comes next
// (a climb through the five difficulties, then a wander down and up between them), what the three
// props of the mode cost, and the high score. Made by the game for the whole run.
class InfiniteManager {
public:
    static inline InfiniteManager* instance = nullptr;

    explicit InfiniteManager(Engine& engine);
    ~InfiniteManager();
    InfiniteManager(const InfiniteManager&) = delete;
    InfiniteManager& operator=(const InfiniteManager&) = delete;

    // Takes the statement bank the active language's bundle names; a bank that is missing or
    // refused leaves the mode off.
    void Start();
    // For tests and tools: plays this bank (null switches the mode off).
    void SetLevelAsset(std::shared_ptr<const InfiniteLevelConfig> asset);
    const std::shared_ptr<const InfiniteLevelConfig>& LevelAsset() const { return m_levelAsset; }
    // The mode can be played: the bundle turns it on and its bank was taken.
    bool IsAvailable() const;

    // The next statement, and whether it is true; isFirst starts a new game's progression.
    // Null only when there is no bank.
    const InfiniteLevelItem* GetCurrentInfiniteLevel(bool isFirst, bool& AnswerTrue);
    // Every id of difficulty dif, in ascending order.
    std::vector<int> GetDiffcultLevels(int dif) const;
    const InfiniteLevelItem* GetInfiniteLevelData(int diffcult, int levelID) const;

    // The diamond price of a prop in this mode.
    static int GetDropPrice(PropType kind);
    // Pays one use of a prop: an owned time or hint prop first, else diamonds. False, with
    // nothing changed, when the player cannot pay.
    bool MinusDrop(PropType kind);

    // The best score before this game; stores currentScore when it beats it.
    int GetInfiniteHighScore(int currentScore, bool& isNewHingh);

    int CurrentDiffcult() const { return m_nCurrentDiffcult; }
    bool IsRound() const { return m_bRound; }
    bool IsMinusDiffcult() const { return m_bMinusDiffcult; }
    // What is left of a difficulty's pool in this game.
    const std::vector<int>& CanUseLevel(int dif) const;

    static constexpr int kTimePrice = 20;
    static constexpr int kHintPrice = 120;
    static constexpr int kPassLevelPrice = 20;
    // Statements of one difficulty given during the climb before it moves on.
    static constexpr int kClimbStepsPerDifficulty = 4;

private:
    void Climb();
    // While wandering: moves on, by the wander's rule, from an empty pool to one that has
    // statements, refilling each pool it leaves.
    void Wander();
    void MoveOnce();
    const InfiniteLevelDifficult* Block(int dif) const;
    int MaxDifficult() const;

    Engine& m_engine;
    std::shared_ptr<const InfiniteLevelConfig> m_levelAsset;
    int m_nCurrentDiffcult = 1;
    int m_nAddLevelNum = 0;
    bool m_bRound = false;
    bool m_bMinusDiffcult = false;
    std::map<int, std::vector<int>> m_canUseLevel;
};

} // namespace Quenbrook
