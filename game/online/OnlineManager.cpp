#include "game/online/OnlineManager.h"

#include <cassert>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/goods/GoodsCredit.h"
#include "game/online/OnlineValues.h"

namespace Quenbrook {

OnlineManager* OnlineManager::instance = nullptr;

namespace V = OnlineValues;

namespace {
constexpr float kCountStep = 1.0f;
// The level scene, where each start runs the start check.
constexpr const char* kLevelScene = "Main";
} // namespace

OnlineManager::OnlineManager(Engine& engine) : m_engine(engine) {
    assert(!instance && "one online manager a world");
    instance = this;
    Platform& platform = engine.GetPlatform();
    platform.AddFocusListener([this](bool) { ApplyFocus(); }, m_life);
    platform.AddPauseListener([this](bool) { ApplyFocus(); }, m_life);
}

OnlineManager::~OnlineManager() {
    StopCounting();
    if (instance == this) {
        instance = nullptr;
    }
}

const OnlineConfig* OnlineManager::Config() const {
    if (!m_bConfigRead) {
        m_bConfigRead = true;
        const std::string file = std::string("config/") + kConfigName + ".json";
        const nlohmann::json* json = m_engine.Assets().LoadConfig(kConfigName);
        if (!json) {
            Log::Format("[OnlineManager] {} is missing or not valid JSON; the online rewards are off", file);
            return nullptr;
        }
        Parsed<OnlineConfig> parsed = ParseOnlineConfig(*json, file);
        if (!parsed.Ok()) {
            std::string rules;
            for (const std::string& fault : parsed.Faults) {
                rules += (rules.empty() ? "" : "; ") + fault;
            }
            Log::Format("[OnlineManager] {} refused ({}); the online rewards are off", file, rules);
            return nullptr;
        }
        m_config = std::move(parsed.Value);
    }
    return m_config ? &*m_config : nullptr;
}

bool OnlineManager::IsEnabled() const {
    return Config() != nullptr;
}

int OnlineManager::TierCount() const {
    const OnlineConfig* config = Config();
    return config ? static_cast<int>(config->OnlineRewards.size()) : 0;
}

const OnlineInfo* OnlineManager::GetOnlineRewardInfo(int index) const {
    if (index < 0 || index >= TierCount()) {
        return nullptr;
    }
    return &Config()->OnlineRewards[static_cast<size_t>(index)];
}

bool OnlineManager::GetOnlineRewardCollectState(int index) const {
    return DataManager::instance && Values().Read(V::CollectState(index));
}

StoredValues& OnlineManager::Values() const {
    return DataManager::instance->Values();
}

std::string OnlineManager::Today() const {
    return DataManager::DateText(m_engine.GetClock().Now());
}

int OnlineManager::FirstUncollected() const {
    for (int i = 0; i < TierCount(); ++i) {
        if (!GetOnlineRewardCollectState(i)) {
            return i;
        }
    }
    return TierCount();
}

void OnlineManager::StartAddOnlineTime() {
    // The player store comes up with the home scene; nothing is counted before it.
    if (!IsEnabled() || m_isAddTime || !DataManager::instance) {
        return;
    }
    m_canReward = false;
    const std::string today = Today();
    // A day text that does not parse back is another day.
    std::optional<LocalDateTime> stored = DataManager::ParseDate(Values().Read(V::OnlineTimeDay));
    if (stored && DataManager::DateText(*stored) == today) {
        m_day = today;
        m_onlineTime = Values().Read(V::OnlineTimeCount);
        // The tier after the last one collected, not the first threshold at or above the count: a
        // restart right after a collect must not offer the collected tier again.
        m_currentLevel = FirstUncollected();
        if (m_currentLevel >= TierCount()) {
            return; // every tier of the day is collected: nothing more counts
        }
        if (m_onlineTime >= GetOnlineRewardInfo(m_currentLevel)->OnlineTime) {
            m_canReward = true;
            return; // waits for the collect
        }
    } else {
        StartNewDay(today);
    }
    StartCounting();
}

void OnlineManager::StartNewDay(const std::string& today) {
    {
        DataManager::SaveTransaction together;
        Values().Write(V::OnlineTimeDay, today);
        for (int i = 0; i < TierCount(); ++i) {
            Values().Write(V::CollectState(i), false);
        }
        Values().Write(V::OnlineTimeCount, 0);
    }
    m_day = today;
    m_onlineTime = 0;
    m_currentLevel = 0;
    m_canReward = false;
}

void OnlineManager::NoticeNewDay() {
    if (m_day.empty() || !IsEnabled()) {
        return; // the count has not been taken up; the start check will see the day
    }
    const std::string today = Today();
    if (today == m_day) {
        return;
    }
    StopCounting();
    StartNewDay(today);
    StartCounting();
}

void OnlineManager::OnSceneStart(const std::string& scene) {
    NoticeNewDay();
    if (scene == kLevelScene) {
        StartAddOnlineTime();
    }
}

void OnlineManager::StartCounting() {
    m_isAddTime = true;
    StopCounting();
    if (m_currentLevel >= TierCount()) {
        return;
    }
    m_bCounting = true;
    ApplyFocus();
}

void OnlineManager::StopCounting() {
    m_bCounting = false;
    if (m_counter != 0) {
        m_engine.GetScheduler().Cancel(m_counter);
        m_counter = 0;
    }
}

void OnlineManager::ApplyFocus() {
    const Platform& platform = m_engine.GetPlatform();
    const bool run = m_bCounting && platform.HasFocus() && !platform.IsPaused();
    if (run && m_counter == 0) {
        m_counter = m_engine.GetScheduler().ScheduleRepeating(
            kCountStep, [this] { Tick(); }, m_life);
    } else if (!run && m_counter != 0) {
        m_engine.GetScheduler().Cancel(m_counter);
        m_counter = 0;
    }
}

void OnlineManager::Tick() {
    const OnlineInfo* tier = GetOnlineRewardInfo(m_currentLevel);
    if (!tier) {
        StopCounting();
        return;
    }
    ++m_onlineTime;
    Values().Write(V::OnlineTimeCount, m_onlineTime);
    if (m_onlineTime >= tier->OnlineTime) {
        m_canReward = true;
        StopCounting();
    }
}

std::vector<GoodsInfo> OnlineManager::SetOnlineRewardCollected(int /*index*/) {
    const OnlineInfo* tier = GetOnlineRewardInfo(m_currentLevel);
    if (!m_canReward || !tier) {
        return {};
    }
    {
        // The collect-state and the goods it pays are durable together: a kill never pays a
        // tier twice nor loses one.
        DataManager::SaveTransaction together;
        Values().Write(V::CollectState(m_currentLevel), true);
        const bool infinite = GoodsCredit::ActiveInfiniteEnabled();
        for (const GoodsInfo& goods : tier->RewardGoods) {
            GoodsCredit::Credit(*DataManager::instance, goods, infinite);
        }
    }
    m_canReward = false;
    ++m_currentLevel;
    if (m_currentLevel < TierCount()) {
        StartCounting();
    }
    return tier->RewardGoods;
}

bool OnlineManager::LastRewardCollected() const {
    const int tiers = TierCount();
    return tiers == 0 || GetOnlineRewardCollectState(tiers - 1);
}

std::vector<int> OnlineManager::RewardTimes() const {
    std::vector<int> times;
    if (const OnlineConfig* config = Config()) {
        times.reserve(config->OnlineRewards.size());
        for (const OnlineInfo& tier : config->OnlineRewards) {
            times.push_back(tier.OnlineTime);
        }
    }
    return times;
}

std::vector<OnlineRewardGoods> OnlineManager::Collect() {
    const std::vector<GoodsInfo> goods = SetOnlineRewardCollected(m_currentLevel);
    std::vector<OnlineRewardGoods> paid;
    paid.reserve(goods.size());
    for (const GoodsInfo& entry : goods) {
        paid.push_back({entry.GoodsId, entry.GoodsNum});
    }
    return paid;
}

} // namespace Quenbrook
