#include "game/infinite/InfiniteManager.h"

#include <string>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/content/InfiniteContent.h"
#include "game/foundation/text/LanguageManager.h"
#include "game/infinite/InfiniteValues.h"
#include "game/services/SdkManager.h"
#include "game/ui/head/GameHead.h"

namespace Quenbrook {

namespace {
const std::vector<int> kNoIds;
} // namespace

InfiniteManager::InfiniteManager(Engine& engine) : m_engine(engine) {
    instance = this;
}

InfiniteManager::~InfiniteManager() {
    if (instance == this) {
        instance = nullptr;
    }
}

void InfiniteManager::Start() {
    const Country* country =
        LanguageManager::instance ? LanguageManager::instance->GetCountryData() : nullptr;
    if (!country || !country->InfiniteEnabled) {
        m_levelAsset.reset();
        return;
    }
    m_levelAsset = InfiniteContent::LoadInfiniteLevelConfig(m_engine.Assets(), country->InfiniteConfigData);
}

void InfiniteManager::SetLevelAsset(std::shared_ptr<const InfiniteLevelConfig> asset) {
    m_levelAsset = std::move(asset);
    m_canUseLevel.clear();
}

bool InfiniteManager::IsAvailable() const {
    const Country* country =
        LanguageManager::instance ? LanguageManager::instance->GetCountryData() : nullptr;
    return m_levelAsset && country && country->InfiniteEnabled;
}

const InfiniteLevelDifficult* InfiniteManager::Block(int dif) const {
    if (!m_levelAsset || dif < 1 || dif > MaxDifficult()) {
        return nullptr;
    }
    return &m_levelAsset->LevelDifficultList[static_cast<size_t>(dif - 1)];
}

int InfiniteManager::MaxDifficult() const {
    return m_levelAsset ? static_cast<int>(m_levelAsset->LevelDifficultList.size()) : 0;
}

std::vector<int> InfiniteManager::GetDiffcultLevels(int dif) const {
    std::vector<int> ids;
    const InfiniteLevelDifficult* block = Block(dif);
    if (!block || block->LevelList.empty()) {
        return ids;
    }
    for (int id = block->LevelList.front().ID; id <= block->LevelList.back().ID; ++id) {
        ids.push_back(id);
    }
    return ids;
}

const InfiniteLevelItem* InfiniteManager::GetInfiniteLevelData(int diffcult, int levelID) const {
    if (!m_levelAsset) {
        return nullptr;
    }
    for (const InfiniteLevelDifficult& block : m_levelAsset->LevelDifficultList) {
        if (block.Difficult != diffcult) {
            continue;
        }
        for (const InfiniteLevelItem& item : block.LevelList) {
            if (item.ID == levelID) {
                return &item;
            }
        }
    }
    return nullptr;
}

const std::vector<int>& InfiniteManager::CanUseLevel(int dif) const {
    auto it = m_canUseLevel.find(dif);
    return it == m_canUseLevel.end() ? kNoIds : it->second;
}

void InfiniteManager::Climb() {
    if (m_nAddLevelNum > kClimbStepsPerDifficulty) {
        if (m_nCurrentDiffcult == InfiniteContent::kDifficulties) {
            m_bRound = true;
            m_bMinusDiffcult = true;
        } else {
            ++m_nCurrentDiffcult;
            m_nAddLevelNum = 0;
        }
    } else {
        ++m_nAddLevelNum;
    }
}

void InfiniteManager::MoveOnce() {
    const int leaving = m_nCurrentDiffcult;
    if (m_bMinusDiffcult) {
        if (leaving == 1) {
            m_bMinusDiffcult = false;
            m_nCurrentDiffcult = 2;
        } else {
            m_nCurrentDiffcult = leaving - 1;
        }
    } else {
        if (leaving == InfiniteContent::kDifficulties) {
            m_bMinusDiffcult = true;
            m_nCurrentDiffcult = leaving - 1;
        } else {
            m_nCurrentDiffcult = leaving + 1;
        }
    }
    m_canUseLevel[leaving] = GetDiffcultLevels(leaving);
}

void InfiniteManager::Wander() {
    // A pool drained during the climb is still empty when the wander first comes back to it; the
    // move goes on by the same rule, refilling what it leaves, so every pool is full again after
    // at most one trip down and up.
    for (int moves = 0; CanUseLevel(m_nCurrentDiffcult).empty() && moves < 2 * InfiniteContent::kDifficulties;
         ++moves) {
        MoveOnce();
    }
}

const InfiniteLevelItem* InfiniteManager::GetCurrentInfiniteLevel(bool isFirst, bool& AnswerTrue) {
    AnswerTrue = false;
    if (!m_levelAsset || MaxDifficult() != InfiniteContent::kDifficulties) {
        Log::Write("[InfiniteManager] a statement was asked for without a statement bank");
        return nullptr;
    }
    if (isFirst || m_canUseLevel.empty()) {
        m_bRound = false;
        m_nCurrentDiffcult = 1;
        m_nAddLevelNum = 0;
        m_canUseLevel.clear();
        for (const InfiniteLevelDifficult& block : m_levelAsset->LevelDifficultList) {
            m_canUseLevel[block.Difficult] = GetDiffcultLevels(block.Difficult);
        }
    }
    if (!m_bRound) {
        Climb();
    }
    if (m_bRound) {
        Wander();
    }
    std::vector<int>& pool = m_canUseLevel[m_nCurrentDiffcult];
    if (pool.empty()) {
        Log::Format("[InfiniteManager] no statement left at difficulty {}", m_nCurrentDiffcult);
        return nullptr;
    }
    const int index = m_engine.GetRandom().Range(0, static_cast<int>(pool.size()));
    const int id = pool[static_cast<size_t>(index)];
    pool.erase(pool.begin() + index);
    const InfiniteLevelItem* item = GetInfiniteLevelData(m_nCurrentDiffcult, id);
    if (!item) {
        Log::Format("[InfiniteManager] statement {} of difficulty {} is missing", id, m_nCurrentDiffcult);
        return nullptr;
    }
    AnswerTrue = item->IsTrue();
    Log::Write("-------Level---" + std::to_string(id) + "---D---" + std::to_string(m_nCurrentDiffcult) +
               "-----" + (AnswerTrue ? "True" : "False"));
    return item;
}

int InfiniteManager::GetDropPrice(PropType kind) {
    switch (kind) {
    case PropType::Time:
        return kTimePrice;
    case PropType::Hint:
        return kHintPrice;
    case PropType::PassLevel:
        return kPassLevelPrice;
    default:
        return 0;
    }
}

bool InfiniteManager::MinusDrop(PropType kind) {
    DataManager& data = *DataManager::instance;
    SdkManager& sdk = *SdkManager::instance;
    if (kind == PropType::Time && data.PropTime() > 0) {
        data.SetPropTime(data.PropTime() - 1);
        sdk.LogEvent("asset:cost", "1001", 1);
        return true;
    }
    if (kind == PropType::Hint && data.PropHint() > 0) {
        data.SetPropHint(data.PropHint() - 1);
        sdk.LogEvent("asset:cost", "1002", 1);
        return true;
    }
    // The pass prop is always paid in diamonds here: owned pass props belong to the levels.
    const int price = GetDropPrice(kind);
    if (data.Diamond() < price) {
        return false;
    }
    sdk.LogEvent("asset:cost", "2001", price);
    data.SetDiamond(data.Diamond() - price);
    if (GameHead::instance) {
        GameHead::instance->Init();
    }
    return true;
}

int InfiniteManager::GetInfiniteHighScore(int currentScore, bool& isNewHingh) {
    StoredValues values(m_engine.Store(), nullptr);
    const int best = values.Read(InfiniteValues::HighScore);
    isNewHingh = best < currentScore;
    if (isNewHingh) {
        values.Write(InfiniteValues::HighScore, currentScore);
    }
    return best;
}

} // namespace Quenbrook
