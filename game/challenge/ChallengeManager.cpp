#include "game/challenge/ChallengeManager.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "game/challenge/ChallengeSchedule.h"
#include "game/challenge/ChallengeValues.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/content/PropType.h"
#include "game/foundation/text/LanguageManager.h"
#include "game/services/SdkManager.h"

namespace Quenbrook {

namespace V = ChallengeValues;

ChallengeManager* ChallengeManager::instance = nullptr;

ChallengeManager::ChallengeManager()
    : m_values(Engine::Instance()->Store(), [](const std::string& key, const ISettingsStore::Value& value) {
          if (SdkManager::instance) {
              SdkManager::instance->SavePlayerData(key, value);
          }
      }) {
    instance = this;
}

ChallengeManager::~ChallengeManager() {
    if (instance == this) {
        instance = nullptr;
    }
}

void ChallengeManager::Init() {
    LanguageManager* language = LanguageManager::instance;
    if (!language || !language->IsChallengeEnbled()) {
        return;
    }
    std::shared_ptr<const NameConfig> names = language->GetNameConfig();
    Init(language->GetChallengeConfig(),
         names ? ChallengeContent::DistinctNames(*names) : std::vector<std::string>{});
}

void ChallengeManager::Init(std::shared_ptr<const LevelConfig> questions,
                            const std::vector<std::string>& names) {
    if (!m_challengeAsset) {
        m_challengeAsset = std::move(questions);
    }
    FillRewardTables();
    FillNameList(names);
    if (m_tenPlayers.empty()) {
        LoadOrCreateRegulars();
    }
    if (m_otherPlayers.empty()) {
        LoadOrCreateOthers();
    }
    m_bInitialised = true;
    Log::Write("[ChallengeManager log] ChallengeManager Init");
}

void ChallengeManager::FillRewardTables() {
    const auto fixed = [](PropType id, int count) {
        return TaskRewardItem{static_cast<int>(id), count, 0, true};
    };
    if (m_boxGiftMap.empty()) {
        m_boxGiftMap[1] = {fixed(PropType::Time, 4), fixed(PropType::Diamond, 300), fixed(PropType::Hint, 4)};
        m_boxGiftMap[2] = {fixed(PropType::Time, 3), fixed(PropType::Diamond, 200), fixed(PropType::Hint, 2)};
        m_boxGiftMap[3] = {fixed(PropType::Time, 3), fixed(PropType::Diamond, 100), fixed(PropType::Hint, 2)};
    }
    if (m_baseWeekRewardItem.ID == 0) {
        m_baseWeekRewardItem = fixed(PropType::Diamond, 70);
    }
    if (m_dayRankRewardItems.empty()) {
        m_dayRankRewardItems = {fixed(PropType::Diamond, 100), fixed(PropType::Diamond, 90),
                                fixed(PropType::Diamond, 80), fixed(PropType::Diamond, 70)};
    }
}

// --- schedule and day change

void ChallengeManager::CheckStatus() {
    m_status = ChallengeSchedule::StatusAt(Engine::Instance()->GetClock().Now());
}

void ChallengeManager::CheckReset() {
    const LocalDateTime today = Engine::Instance()->GetClock().Now().Date();
    const std::string stored = ResetCycle();
    if (stored.empty()) {
        SetResetCycle(DataManager::DateText(today));
        CreateNewWeekRank();
    } else if (std::optional<LocalDateTime> last = DataManager::ParseDate(stored); !last) {
        // Kept round scores would lock today's rounds: start the day afresh from an unknown one.
        Log::Format("[ChallengeManager] \"{}\" does not read as a date; the day starts anew",
                    V::ResetCycle.key);
        DayChange(std::nullopt);
    } else if (today.DayNumber() > last->DayNumber()) {
        DayChange(*last);
    }
    m_mode = ChallengeMode::None;
}

void ChallengeManager::DayChange(const std::optional<LocalDateTime>& lastDay) {
    SetResetCycle(DataManager::DateText(Engine::Instance()->GetClock().Now()));
    SetCurrentHeart(HEART_INIT);
    SetPromptFree(PROMPT_FREE_INIT);
    SetWeekRankGot(false);
    // Reads the last day's round scores and views, so it comes before they are cleared.
    if (lastDay) {
        CreateWeekRank(*lastDay);
    } else {
        CreateNewWeekRank();
    }
    SetCurrentFirst(V::kNotEntered);
    SetCurrentNext(V::kNotEntered);
    SetDayRankGot(false);
    SetDayRank("");
    SetDayRankFirstFlag(false);
    SetDayRankNextFlag(false);
    SetWeekDayRankFirst("");
    SetWeekDayRankFirstFlag(false);
    SetWeekDayRankNext("");
    SetWeekDayRankNextFlag(false);
}

// --- stored lists

std::vector<ChallengeRankPlayer> ChallengeManager::ReadList(const StoredValue<std::string>& key,
                                                            RankListKind kind) const {
    RankListText::ReadResult read = RankListText::Read(m_values.Read(key), kind);
    if (!read.fault.empty()) {
        Log::Format("[ChallengeManager] \"{}\" refused: {}", key.key, read.fault);
    }
    return std::move(read.list);
}

void ChallengeManager::WriteList(const StoredValue<std::string>& key,
                                 const std::vector<ChallengeRankPlayer>& list) {
    m_values.Write(key, RankListText::Write(list));
}

// --- persisted values

std::string ChallengeManager::DialogResetCycle() const {
    return m_values.Read(V::DialogResetCycle);
}
void ChallengeManager::SetDialogResetCycle(const std::string& value) {
    m_values.Write(V::DialogResetCycle, value);
}

std::string ChallengeManager::ResetCycle() const {
    return m_values.Read(V::ResetCycle);
}
void ChallengeManager::SetResetCycle(const std::string& value) {
    m_values.Write(V::ResetCycle, value);
}
int ChallengeManager::CurrentHeart() const {
    return m_values.Read(V::CurrentHeart);
}
void ChallengeManager::SetCurrentHeart(int value) {
    m_values.Write(V::CurrentHeart, value);
}
int ChallengeManager::CurrentFirst() const {
    return m_values.Read(V::CurrentFirst);
}
void ChallengeManager::SetCurrentFirst(int value) {
    m_values.Write(V::CurrentFirst, value);
}
int ChallengeManager::CurrentNext() const {
    return m_values.Read(V::CurrentNext);
}
void ChallengeManager::SetCurrentNext(int value) {
    m_values.Write(V::CurrentNext, value);
}
int ChallengeManager::CurrentRight() const {
    return m_values.Read(V::CurrentRight);
}
void ChallengeManager::SetCurrentRight(int value) {
    m_values.Write(V::CurrentRight, value);
}
int ChallengeManager::CurrentWrong() const {
    return m_values.Read(V::CurrentWrong);
}
void ChallengeManager::SetCurrentWrong(int value) {
    m_values.Write(V::CurrentWrong, value);
}
int ChallengeManager::CurrentScore() const {
    return m_values.Read(V::CurrentScore);
}
void ChallengeManager::SetCurrentScore(int value) {
    m_values.Write(V::CurrentScore, value);
}
int ChallengeManager::PromptCount() const {
    return m_values.Read(V::PromptCount);
}
void ChallengeManager::SetPromptCount(int value) {
    m_values.Write(V::PromptCount, value);
}
int ChallengeManager::PromptFree() const {
    return m_values.Read(V::PromptFree);
}
void ChallengeManager::SetPromptFree(int value) {
    m_values.Write(V::PromptFree, value);
}
std::string ChallengeManager::DayRank() const {
    return m_values.Read(V::DayRank);
}
void ChallengeManager::SetDayRank(const std::string& value) {
    m_values.Write(V::DayRank, value);
}
bool ChallengeManager::DayRankFirstFlag() const {
    return m_values.Read(V::DayRankFirstFlag);
}
void ChallengeManager::SetDayRankFirstFlag(bool value) {
    m_values.Write(V::DayRankFirstFlag, value);
}
bool ChallengeManager::DayRankNextFlag() const {
    return m_values.Read(V::DayRankNextFlag);
}
void ChallengeManager::SetDayRankNextFlag(bool value) {
    m_values.Write(V::DayRankNextFlag, value);
}
std::string ChallengeManager::WeekRank() const {
    return m_values.Read(V::WeekRank);
}
void ChallengeManager::SetWeekRank(const std::string& value) {
    m_values.Write(V::WeekRank, value);
}
bool ChallengeManager::WeekRankReset() const {
    return m_values.Read(V::WeekRankReset);
}
void ChallengeManager::SetWeekRankReset(bool value) {
    m_values.Write(V::WeekRankReset, value);
}
std::string ChallengeManager::WeekDayRankFirst() const {
    return m_values.Read(V::WeekDayRankFirst);
}
void ChallengeManager::SetWeekDayRankFirst(const std::string& value) {
    m_values.Write(V::WeekDayRankFirst, value);
}
bool ChallengeManager::WeekDayRankFirstFlag() const {
    return m_values.Read(V::WeekDayRankFirstFlag);
}
void ChallengeManager::SetWeekDayRankFirstFlag(bool value) {
    m_values.Write(V::WeekDayRankFirstFlag, value);
}
std::string ChallengeManager::WeekDayRankNext() const {
    return m_values.Read(V::WeekDayRankNext);
}
void ChallengeManager::SetWeekDayRankNext(const std::string& value) {
    m_values.Write(V::WeekDayRankNext, value);
}
bool ChallengeManager::WeekDayRankNextFlag() const {
    return m_values.Read(V::WeekDayRankNextFlag);
}
void ChallengeManager::SetWeekDayRankNextFlag(bool value) {
    m_values.Write(V::WeekDayRankNextFlag, value);
}
bool ChallengeManager::DayRankGot() const {
    return m_values.Read(V::DayRankGot);
}
void ChallengeManager::SetDayRankGot(bool value) {
    m_values.Write(V::DayRankGot, value);
}
bool ChallengeManager::WeekRankGot() const {
    return m_values.Read(V::WeekRankGot);
}
void ChallengeManager::SetWeekRankGot(bool value) {
    m_values.Write(V::WeekRankGot, value);
}
std::string ChallengeManager::ConstPlayers() const {
    return m_values.Read(V::ConstPlayers);
}
void ChallengeManager::SetConstPlayers(const std::string& value) {
    m_values.Write(V::ConstPlayers, value);
}
std::string ChallengeManager::RandomPlayers() const {
    return m_values.Read(V::RandomPlayers);
}
void ChallengeManager::SetRandomPlayers(const std::string& value) {
    m_values.Write(V::RandomPlayers, value);
}

} // namespace Quenbrook
