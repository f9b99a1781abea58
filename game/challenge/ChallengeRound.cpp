#include <algorithm>
#include <array>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "game/challenge/ChallengeManager.h"
#include "game/foundation/DataManager.h"
#include "game/services/SdkManager.h"

namespace Quenbrook {

namespace {

constexpr int kTierCount = 4;
// Every ninth and tenth draw comes from the hardest tier while fewer than this many were taken
// in the block of ten.
constexpr int kForcedHardPerBlock = 2;
constexpr int kDebugPoints = 200;

int TierOfRoll(int roll) {
    if (roll < 5) {
        return 1;
    }
    if (roll < 45) {
        return 2;
    }
    if (roll < 85) {
        return 3;
    }
    return 4;
}

} // namespace

void ChallengeManager::PlayGame(ChallengeMode mode) {
    m_mode = mode;
    SetCurrentRight(0);
    SetCurrentWrong(0);
    SetCurrentScore(0);
    SetPromptCount(PROMPT_COUNT_INIT);
    m_quesIndex = 0;
    m_ques4Index = 0;
    ResetLevelData();
    CreateNextLevelData();
    Engine::Instance()->Scenes().LoadScene("Challenge");
}

void ChallengeManager::ResetLevelData() {
    m_levelConfigMap.clear();
    for (int tier = 1; tier <= kTierCount; ++tier) {
        m_levelConfigMap[tier];
    }
    if (!m_challengeAsset) {
        return;
    }
    for (const LevelItem& item : m_challengeAsset->LevelList) {
        // The loader leaves out other tiers; a list made elsewhere still never adds a fifth pool.
        if (item.Level >= 1 && item.Level <= kTierCount) {
            m_levelConfigMap[item.Level].push_back(item);
        }
    }
}

size_t ChallengeManager::PoolSize(int tier) const {
    auto it = m_levelConfigMap.find(tier);
    return it == m_levelConfigMap.end() ? 0 : it->second.size();
}

bool ChallengeManager::TakeFromPool(int tier) {
    std::vector<LevelItem>& pool = m_levelConfigMap[tier];
    if (pool.empty()) {
        return false;
    }
    const int index = Engine::Instance()->GetRandom().Range(0, static_cast<int>(pool.size()));
    m_currentLevelItem = pool[static_cast<size_t>(index)];
    pool.erase(pool.begin() + index);
    m_bHasLevelItem = true;
    if (tier == kTierCount) {
        ++m_ques4Index;
    }
    return true;
}

bool ChallengeManager::CreateNextLevelData() {
    Random& random = Engine::Instance()->GetRandom();
    // A second pass only follows a refill; after it an empty list has nothing to give.
    for (int pass = 0; pass < 2; ++pass) {
        ++m_quesIndex;
        const bool blockEnd = m_quesIndex % 9 == 0 || m_quesIndex % 10 == 0;
        bool taken = blockEnd && m_ques4Index < kForcedHardPerBlock && TakeFromPool(kTierCount);
        if (!taken) {
            taken = TakeFromPool(TierOfRoll(random.Range(0, 99)));
        }
        if (!taken) {
            std::array<int, kTierCount> order{1, 2, 3, 4};
            // Fisher-Yates on the game's random source: every order equally likely.
            for (int i = kTierCount - 1; i > 0; --i) {
                std::swap(order[static_cast<size_t>(i)], order[static_cast<size_t>(random.Range(0, i + 1))]);
            }
            for (int tier : order) {
                if (TakeFromPool(tier)) {
                    taken = true;
                    break;
                }
            }
        }
        if (taken) {
            if (m_quesIndex % 10 == 0) {
                m_ques4Index = 0;
            }
            return true;
        }
        ResetLevelData();
    }
    m_bHasLevelItem = false;
    Log::Write("[ChallengeManager] no challenge question to draw; the round ends");
    return false;
}

int ChallengeManager::PointsPerRight() const {
    return SdkManager::instance && SdkManager::instance->IsDebug() ? kDebugPoints : SCORE_INIT;
}

void ChallengeManager::WhenRight() {
    const int points = PointsPerRight();
    if (m_mode == ChallengeMode::Next) {
        SetCurrentNext(CurrentNext() + points);
    } else if (m_mode == ChallengeMode::First) {
        SetCurrentFirst(CurrentFirst() + points);
    }
    SetCurrentScore(CurrentScore() + points);
    SetCurrentRight(CurrentRight() + 1);
    CreateNextLevelData();
}

void ChallengeManager::WhenFail() {
    SetCurrentWrong(CurrentWrong() + 1);
    SetCurrentHeart(std::max(0, CurrentHeart() - 1));
    CreateNextLevelData();
}

void ChallengeManager::BackToStart() {
    m_mode = ChallengeMode::None;
    m_bChallengeToStart = true;
    DataManager* data = DataManager::instance;
    // The interstitial's overlay outlives the scene change; the home loads beneath it.
    if (data && data->CanPlayInterstitialNext()) {
        data->ShowAdInterstitial(nullptr, "challenge");
    }
    Engine::Instance()->Scenes().LoadScene("Start");
}

} // namespace Quenbrook
