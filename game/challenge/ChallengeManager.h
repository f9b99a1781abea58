#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/LocalDateTime.h"
#include "engine/scene/Component.h"
#include "game/challenge/ChallengeRankPlayer.h"
#include "game/challenge/ChallengeStatus.h"
#include "game/challenge/RankListText.h"
#include "game/foundation/content/LevelItem.h"
#include "game/foundation/goods/TaskRewardItem.h"
#include "game/foundation/store/StoredValue.h"

namespace Quenbrook {

// The challenge mode's lasting state: the schedule of the two daily rounds, the day change with
// its hearts, the round kind being played, the reward tables and the simulated rankings against
// thirty generated rivals. Lives on a persistent object for the whole run. Every property reads
// and writes the settings store at once (no copy in memory); ChallengeValues.h holds the keys.
// Its parts are written one concern a file: ChallengeManager.cpp (values, schedule, day change),
// ChallengeRosters.cpp, ChallengeDayRank.cpp and ChallengeWeekRank.cpp.
class ChallengeManager : public Component {
public:
    static ChallengeManager* instance;

    static constexpr int HEART_INIT = 3;
    static constexpr int PROMPT_FREE_INIT = 2;
    static constexpr int PROMPT_COUNT_INIT = 2;
    static constexpr int PROMPT_COST_INIT = 150;
    static constexpr int COUNTDOWN_INIT = 180;
    static constexpr int SCORE_INIT = 5;
    static constexpr size_t kRegulars = 10;
    static constexpr size_t kOthers = 20;

    ChallengeManager();
    ~ChallengeManager() override;

    // Start-up with the active language's questions and names; run only when the language has the
    // mode enabled (LanguageManager::IsChallengeEnbled).
    void Init();
    // The same with given content: the reward tables, the name list and the rosters.
    void Init(std::shared_ptr<const LevelConfig> questions, const std::vector<std::string>& names);
    bool IsInitialised() const { return m_bInitialised; }

    // --- schedule and day change
    // Recomputes Status from the local clock.
    void CheckStatus();
    // The day change, when the calendar day moved on since the last one; always ends the round.
    void CheckReset();
    // As last computed by CheckStatus.
    ChallengeStatus Status() const { return m_status; }
    ChallengeMode Mode() const { return m_mode; }
    void SetMode(ChallengeMode mode) { m_mode = mode; }
    // A round handed back to the home scene, which reopens the lobby.
    bool ChallengeToStart() const { return m_bChallengeToStart; }
    void SetChallengeToStart(bool value) { m_bChallengeToStart = value; }

    // --- content and rewards
    const std::shared_ptr<const LevelConfig>& ChallengeAsset() const { return m_challengeAsset; }
    // The week boxes of places 1 to 3: time, diamonds, hint.
    const std::map<int, std::vector<TaskRewardItem>>& BoxGiftMap() const { return m_boxGiftMap; }
    // Week places 4 to 10.
    const TaskRewardItem& BaseWeekRewardItem() const { return m_baseWeekRewardItem; }
    // Day places 1, 2, 3 and 4 to 10.
    const std::vector<TaskRewardItem>& DayRankRewardItems() const { return m_dayRankRewardItems; }

    // --- persisted values
    std::string ResetCycle() const;
    void SetResetCycle(const std::string& value);
    int CurrentHeart() const;
    void SetCurrentHeart(int value);
    int CurrentFirst() const;
    void SetCurrentFirst(int value);
    int CurrentNext() const;
    void SetCurrentNext(int value);
    int CurrentRight() const;
    void SetCurrentRight(int value);
    int CurrentWrong() const;
    void SetCurrentWrong(int value);
    int CurrentScore() const;
    void SetCurrentScore(int value);
    int PromptCount() const;
    void SetPromptCount(int value);
    int PromptFree() const;
    void SetPromptFree(int value);
    std::string DayRank() const;
    void SetDayRank(const std::string& value);
    bool DayRankFirstFlag() const;
    void SetDayRankFirstFlag(bool value);
    bool DayRankNextFlag() const;
    void SetDayRankNextFlag(bool value);
    std::string WeekRank() const;
    void SetWeekRank(const std::string& value);
    bool WeekRankReset() const;
    void SetWeekRankReset(bool value);
    std::string WeekDayRankFirst() const;
    void SetWeekDayRankFirst(const std::string& value);
    bool WeekDayRankFirstFlag() const;
    void SetWeekDayRankFirstFlag(bool value);
    std::string WeekDayRankNext() const;
    void SetWeekDayRankNext(const std::string& value);
    bool WeekDayRankNextFlag() const;
    void SetWeekDayRankNextFlag(bool value);
    bool DayRankGot() const;
    void SetDayRankGot(bool value);
    bool WeekRankGot() const;
    void SetWeekRankGot(bool value);
    std::string DialogResetCycle() const;
    void SetDialogResetCycle(const std::string& value);
    std::string ConstPlayers() const;
    void SetConstPlayers(const std::string& value);
    std::string RandomPlayers() const;
    void SetRandomPlayers(const std::string& value);

    // --- rivals and rankings
    const std::vector<ChallengeRankPlayer>& TenPlayers() const { return m_tenPlayers; }
    const std::vector<ChallengeRankPlayer>& OtherPlayers() const { return m_otherPlayers; }
    // Names not yet given to a rival.
    const std::vector<std::string>& NameList() const { return m_nameList; }
    // The day ranking for the status last computed; empty before round 1 is over and on Sunday.
    std::vector<ChallengeRankPlayer> GetTodayRank();
    // The week ranking, or today's week view after a round.
    std::vector<ChallengeRankPlayer> GetWeekRank();
    // The player's record, with the nickname and avatar of the profile as they are now.
    const ChallengeRankPlayer& GetMinePlayer();
    // False when a rival carries this nickname.
    bool CheckNick(const std::string& nick) const;
    // After a change of nickname or avatar: the player's entry of each stored ranking follows.
    void ResetMinePlayer(const std::string& oldNick);
    // A fresh week ranking, with the past days of this week drawn for the rivals.
    void CreateNewWeekRank();
    // The week update at a day change; lastDay is the date of the previous one.
    void CreateWeekRank(const LocalDateTime& lastDay);
    // The 31 entries with all scores 0.
    std::vector<ChallengeRankPlayer> CreateNewWeekRankPlayers();
    // Draws the twenty others from the names left.
    void CreateRandomPlayers();
    // The estimated place of a player last of 31 (see ChallengeDayRank.cpp).
    int HandleMinePlayerRank(int baseScore, int myScore);

    // --- the round (ChallengeRound.cpp)
    // Starts a round of mode: resets its figures and pools, draws the first question and loads
    // the challenge scene. The lobby has already marked the round as entered.
    void PlayGame(ChallengeMode mode);
    // The question to show next.
    const LevelItem& GetLevelData() const { return m_currentLevelItem; }
    bool HasLevelData() const { return m_bHasLevelItem; }
    // A right answer (or a hint): points to the day's round and the round; the next question.
    void WhenRight();
    // A wrong answer: one heart less; the next question.
    void WhenFail();
    // Leaves the challenge scene for the home, which reopens the lobby on its rank dialog.
    void BackToStart();
    // Refills the pools from the challenge questions, each to the pool of its tier.
    void ResetLevelData();
    // Draws the next question into GetLevelData; false (with a log line) when there is none.
    bool CreateNextLevelData();
    int QuesIndex() const { return m_quesIndex; }
    int Ques4Index() const { return m_ques4Index; }
    // Questions of tier k not yet drawn in this round.
    size_t PoolSize(int tier) const;
    // Points a right answer is worth now.
    int PointsPerRight() const;

    // One generated day's points for a rival of the role (ChallengeDayRank.cpp).
    int DrawDayScore(int role);
    // s rounded to a multiple of 5 the way the generated scores are.
    static int FixScore(int s);

private:
    // Reads a stored list; a refused text reads as no list, with one log line naming the key.
    std::vector<ChallengeRankPlayer> ReadList(const StoredValue<std::string>& key, RankListKind kind) const;
    void WriteList(const StoredValue<std::string>& key, const std::vector<ChallengeRankPlayer>& list);

    void FillRewardTables();
    void FillNameList(const std::vector<std::string>& names);
    void LoadOrCreateRegulars();
    void LoadOrCreateOthers();
    // Takes from NameList the names a new roster must not get.
    void RemoveNames(const std::vector<ChallengeRankPlayer>& taken);
    ChallengeRankPlayer DrawRival(int role);

    // Ranking: order by score, then role; places; the player's record; the rule for place 31.
    void RankingPass(std::vector<ChallengeRankPlayer>& list);
    // The entry's place in whole-list order: the regulars, the others, then the player.
    size_t WholeListPlace(const ChallengeRankPlayer& entry) const;
    // The rivals with fresh day scores, then the player with playerScore.
    std::vector<ChallengeRankPlayer> BuildDayList(int playerScore);
    // Each entry takes the better of its score and that of its first partner left in earlier.
    static void MergeBetter(std::vector<ChallengeRankPlayer>& list, std::vector<ChallengeRankPlayer> earlier);
    static void AddScoresByNick(std::vector<ChallengeRankPlayer>& list,
                                const std::vector<ChallengeRankPlayer>& day);
    // One drawn day score for every rival, `days` times.
    void AddDayScores(std::vector<ChallengeRankPlayer>& list, int days);
    std::vector<ChallengeRankPlayer> WeekView(const StoredValue<std::string>& view,
                                              const StoredValue<bool>& flag);
    // The player's better round of the day, at least 0.
    int BestRoundScore() const;
    // The week update's building blocks; see ChallengeWeekRank.cpp.
    bool CloseDay(int playerScore);
    void CatchUp(int startDay, int endDay, bool lastDayClosed, int playerScore);
    void StartWeekWithDrawnDays(int days, int playerScore);
    void DayChange(const std::optional<LocalDateTime>& lastDay);

    StoredValues m_values;
    bool m_bInitialised = false;
    ChallengeStatus m_status = ChallengeStatus::START;
    ChallengeMode m_mode = ChallengeMode::None;
    bool m_bChallengeToStart = false;
    std::shared_ptr<const LevelConfig> m_challengeAsset;
    std::map<int, std::vector<TaskRewardItem>> m_boxGiftMap;
    TaskRewardItem m_baseWeekRewardItem;
    std::vector<TaskRewardItem> m_dayRankRewardItems;
    ChallengeRankPlayer m_minePlayer{0, "", 0, 0, 0, true, kRolePlayer};
    std::vector<ChallengeRankPlayer> m_tenPlayers;
    std::vector<ChallengeRankPlayer> m_otherPlayers;
    std::vector<std::string> m_nameList;
    // The round's pools by tier 1 to 4, and its draw counters.
    std::map<int, std::vector<LevelItem>> m_levelConfigMap;
    int m_quesIndex = 0;
    int m_ques4Index = 0;
    LevelItem m_currentLevelItem;
    bool m_bHasLevelItem = false;
    bool TakeFromPool(int tier);
};

} // namespace Quenbrook
