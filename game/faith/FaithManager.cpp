// The faith progression's start of day, bubbles, tree and cards. The daily tasks, the sign-in, the
// gift box and the guide figure's lines are in FaithManagerTasks.cpp.
#include "game/faith/FaithManager.h"

#include <algorithm>
#include <limits>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "game/faith/FaithDaily.h"
#include "game/faith/FaithValues.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/store/SaturatingAdd.h"
#include "game/services/SdkManager.h"

namespace Quenbrook {

namespace V = FaithValues;

namespace {
// A stored date that does not parse counts as this day: before every real one.
constexpr int64_t kLongPast = std::numeric_limits<int64_t>::min() / 4;
constexpr char kSplit = ',';
} // namespace

FaithManager* FaithManager::Instance = nullptr;

FaithManager::FaithManager(Engine& engine, ConfigSource source)
    : m_engine(engine), m_source(std::move(source)), m_values(engine.Store(), nullptr) {
    Instance = this;
}

FaithManager::~FaithManager() {
    m_engine.GetScheduler().Cancel(m_onlineCounter);
    if (Instance == this) {
        Instance = nullptr;
    }
}

void FaithManager::Save() {
    if (DataManager::instance) {
        DataManager::instance->Values().Save();
    } else {
        m_engine.Store().Save();
    }
}

LocalDateTime FaithManager::Today() const {
    return m_engine.GetClock().Now().Date();
}

std::optional<int64_t> FaithManager::StoredDay(const StoredValue<std::string>& value) const {
    const std::string text = m_values.Read(value);
    if (text.empty()) {
        return std::nullopt;
    }
    if (std::optional<LocalDateTime> date = DataManager::ParseDate(text)) {
        return date->DayNumber();
    }
    ReportDamage(value.key, "is no date; it counts as long past");
    return kLongPast;
}

void FaithManager::ReportDamage(const std::string& key, const std::string& what) const {
    if (m_reported.insert(key).second) {
        Log::Format("[FaithManager] the stored \"{}\" {}", key, what);
    }
}

void FaithManager::LoadFaithData() {
    Batch together(*this);
    const LocalDateTime today = Today();
    const int64_t day = today.DayNumber();
    const std::string todayText = DataManager::DateText(today);

    if (std::optional<int64_t> first = StoredDay(V::FirstDay)) {
        if (day - *first == 1 && SdkManager::instance) {
            SdkManager::instance->AdjustTrackEvent("LOGIN_2");
        }
    } else {
        Write(V::FirstDay, todayText);
    }

    if (!m_config) {
        m_config = m_source ? m_source() : FaithDataConfig::Load(m_engine.Assets());
    }
    if (!m_config) {
        return;
    }

    std::optional<int64_t> last = StoredDay(V::LastDay);
    if (!last) {
        Write(V::LastDay, todayText);
    } else if (day > *last) {
        Write(V::LastDay, todayText);
        if (std::optional<int64_t> signedIn = StoredDay(V::SignInTime)) {
            if (day - *signedIn >= 2) {
                // A day was missed: the run starts again at day 1.
                Write(V::SignInIdx, 0);
                Write(V::SignInTime, std::string());
            } else if (SignInIdx() >= FaithDataConfig::kSignInDays && day > *signedIn) {
                Write(V::SignInIdx, 0);
            }
        }
        Reset();
    }
    OnlineTimeCheck();
}

void FaithManager::Reset() {
    Batch together(*this);
    Write(V::Daily, std::string());
    for (const StoredValue<int>* value :
         {&V::DailyLevelComp, &V::OnlineTime, &V::OnlineProgress, &V::OnlineStatus, &V::DailyChapter,
          &V::DailyChapterProgress, &V::DailyChapterStatus, &V::DailyProp, &V::DailyPropProgress,
          &V::DailyPropStatus}) {
        Write(*value, 0);
    }
}

// --- the day's bubbles

std::vector<int> FaithManager::ReadDaily() const {
    bool damaged = false;
    std::vector<int> list;
    for (const std::optional<int>& piece : FaithDaily::BuildListFromString(m_values.Read(V::Daily), kSplit)) {
        damaged = damaged || !piece;
        list.push_back(piece.value_or(0));
    }
    if (m_config) {
        const auto slots = static_cast<size_t>(m_config->PopNumMax);
        damaged = damaged || list.size() > slots;
        list.resize(slots, 0);
    }
    if (damaged) {
        ReportDamage(V::Daily.key, "holds pieces that are no faith or too many slots; they read as empty");
    }
    return list;
}

void FaithManager::WriteDaily(const std::vector<int>& list) {
    Write(V::Daily, FaithDaily::BuildStringFromCollection(list, kSplit));
}

std::vector<int> FaithManager::GetFaithDaily() const {
    return ReadDaily();
}

void FaithManager::SetFaithDaily(const std::vector<int>& list) {
    WriteDaily(list);
}

void FaithManager::AddFaithDaily(int faithValue, FaithType faithType) {
    if (m_config && faithValue > 0) {
        Batch together(*this);
        std::vector<int> list = ReadDaily();
        const int levelSlots = m_config->PopNumFaith;
        if (faithType == FaithType::Level) {
            int slot = m_values.Read(V::DailyLevelComp) + 1;
            if (slot > levelSlots) {
                slot = 1;
            }
            Write(V::DailyLevelComp, slot);
            FaithDaily::FeedLevelSlot(list, slot - 1, faithValue, levelSlots, m_config->PopFaithMax);
        } else {
            // With every task slot taken the faith is dropped, as the bubbles have no room for it.
            FaithDaily::FeedTaskSlot(list, faithValue, levelSlots);
        }
        WriteDaily(list);
    }
    if (m_dailyChanged) {
        m_dailyChanged();
    }
}

void FaithManager::SubFaithDaily(int faithValue, FaithType faithType) {
    if (!m_config) {
        return;
    }
    std::vector<int> list = ReadDaily();
    if (FaithDaily::TakeByValue(list, faithValue, faithType, m_config->PopNumFaith)) {
        WriteDaily(list);
    }
}

bool FaithManager::CollectFaithDaily(int faithValue, FaithType faithType) {
    if (!m_config) {
        return false;
    }
    Batch together(*this);
    std::vector<int> list = ReadDaily();
    if (!FaithDaily::TakeByValue(list, faithValue, faithType, m_config->PopNumFaith)) {
        return false;
    }
    WriteDaily(list);
    AddFaithTotal(faithValue);
    return true;
}

// --- the tree

int FaithManager::FaithTotal() const {
    return m_values.Read(V::Total);
}

void FaithManager::SetFaithTotal(int value) {
    Write(V::Total, std::max(value, 0));
}

void FaithManager::AddFaithTotal(int value) {
    SetFaithTotal(SaturatingAdd(FaithTotal(), value));
}

int FaithManager::CurrentFaithLevel() const {
    const int top =
        m_config ? static_cast<int>(m_config->FaithLevelList.size()) : FaithDataConfig::kLevelCount;
    const int stored = m_values.Read(V::Level);
    if (stored < 1 || stored > top) {
        ReportDamage(V::Level.key, "is outside the tree's levels; it reads as the nearest one");
        return std::clamp(stored, 1, top);
    }
    return stored;
}

int FaithManager::TreeStatus() const {
    return m_values.Read(V::TreeStatus);
}

int FaithManager::CurrentLevelFaith() const {
    return m_config->FaithLevelList[static_cast<size_t>(CurrentFaithLevel() - 1)].Faith;
}

void FaithManager::FaithLevelUp(bool /*bLvUp*/) {
    if (!m_config || TreeStatus() != 0) {
        return;
    }
    const int need = CurrentLevelFaith();
    const int total = FaithTotal();
    if (total < need) {
        return;
    }
    Batch together(*this);
    SetFaithTotal(total - need);
    const int level = CurrentFaithLevel();
    if (level + 1 > static_cast<int>(m_config->FaithLevelList.size())) {
        // Paying the top level again fills the tree: a card waits on it.
        Write(V::TreeStatus, 1);
        Write(V::Level, level);
    } else {
        Write(V::Level, level + 1);
    }
}

void FaithManager::ResetTreeStatus() {
    Batch together(*this);
    Write(V::CardIdWillGot, 0);
    Write(V::TreeStatus, 0);
    // The pick costs the top level's faith once more when the total has it; stored saves rely on
    // this, so it stays.
    if (m_config && FaithTotal() >= CurrentLevelFaith()) {
        SetFaithTotal(FaithTotal() - CurrentLevelFaith());
    }
}

// --- the cards

int FaithManager::GetWillGotLuckyCardID() {
    const int stored = m_values.Read(V::CardIdWillGot);
    if (FaithCards::IsCollectible(stored) || FaithCards::IsToken(stored)) {
        return stored;
    }
    if (stored != 0) {
        ReportDamage(V::CardIdWillGot.key, "is no card; a card is drawn anew");
    }
    Random& random = m_engine.GetRandom();
    int card = 0;
    if (m_config && !m_config->LuckyCardList.empty()) {
        const std::vector<int> unlocked = GetUnlockedCardIDList();
        const size_t count = std::min<size_t>(m_config->LuckyCardList.size(), FaithCards::kCardCount);
        for (size_t i = 0; i < count; ++i) {
            const FaithLuckyCard& entry = m_config->LuckyCardList[i];
            if (std::find(unlocked.begin(), unlocked.end(), entry.ID) != unlocked.end()) {
                continue;
            }
            // Only the first card not yet won can be drawn: the cards are won in list order.
            if (random.Range(0, 100) < entry.Probit) {
                card = entry.ID;
            }
            break;
        }
    }
    if (card == 0) {
        card = FaithCards::kFirstToken + random.Range(0, FaithCards::kTokenCount);
    }
    Write(V::CardIdWillGot, card);
    return card;
}

void FaithManager::UnlockCard(int cardID) {
    if (!FaithCards::IsCollectible(cardID)) {
        Log::Format("[FaithManager] {} is no collectible card; nothing is unlocked", cardID);
        return;
    }
    std::vector<int> unlocked = GetUnlockedCardIDList();
    if (std::find(unlocked.begin(), unlocked.end(), cardID) != unlocked.end()) {
        return;
    }
    unlocked.push_back(cardID);
    std::string text;
    for (int id : unlocked) {
        text += std::to_string(id) + kSplit;
    }
    // Saved at once: a card the player has seen won is never lost to a crash after the pick.
    Write(V::CardsUnlocked, text);
}

std::vector<int> FaithManager::GetUnlockedCardIDList() const {
    std::vector<int> unlocked;
    bool damaged = false;
    for (const std::optional<int>& piece :
         FaithDaily::BuildListFromString(m_values.Read(V::CardsUnlocked), kSplit)) {
        if (!piece || !FaithCards::IsCollectible(*piece) ||
            std::find(unlocked.begin(), unlocked.end(), *piece) != unlocked.end()) {
            damaged = true;
            continue;
        }
        unlocked.push_back(*piece);
    }
    if (damaged) {
        ReportDamage(V::CardsUnlocked.key, "holds entries that are no card won; they are left out");
    }
    return unlocked;
}

} // namespace Quenbrook
