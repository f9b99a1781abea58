#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Scheduler.h"
#include "game/foundation/content/OnlineConfig.h"
#include "game/foundation/store/StoredValue.h"
#include "game/ui/seams/OnlineRewardSource.h"

namespace Quenbrook {

class Engine;

// Counts the seconds played today towards the tiers of "OnlineConfig". Counting stops at each
// tier's threshold until that tier is collected, and the count starts from zero on a new day. It
// lives for the whole run, so the count goes on in every scene once started; it pauses while the
// window has no focus, as a phone app does in the background. Without a usable configuration the
// rewards are off: nothing counts, the gift and the home button stay hidden and nothing stored
// changes.
class OnlineManager : public IOnlineRewardSource {
public:
    static OnlineManager* instance;

    explicit OnlineManager(Engine& engine);
    ~OnlineManager() override;
    OnlineManager(const OnlineManager&) = delete;
    OnlineManager& operator=(const OnlineManager&) = delete;

    // The level scene calls this each time it starts; the home's rewards button too. Takes up
    // today's count and tiers once in the manager's life (or a new day's), then counts.
    void StartAddOnlineTime();
    // A scene started: a new day since the count was taken up starts over with one new counter;
    // the level scene then runs the start check.
    void OnSceneStart(const std::string& scene);
    // Starts the day over when today is no longer the day the count belongs to.
    void NoticeNewDay();

    // The tier record, or null past the end (and while the rewards are off).
    const OnlineInfo* GetOnlineRewardInfo(int index) const;
    // The collect-state key of tier index reads 1.
    bool GetOnlineRewardCollectState(int index) const;
    // Collects the tier being counted towards when it is ready, pays its goods and returns them;
    // nothing otherwise. The index is not used: only the current tier can be ready.
    std::vector<GoodsInfo> SetOnlineRewardCollected(int index);

    // Whether a usable configuration was found.
    bool IsEnabled() const;
    int TierCount() const;
    // The tier counted towards or waiting to be collected; TierCount once all are collected.
    int CurrentLevel() const { return m_currentLevel; }
    // Counting has been started in this manager's life.
    bool IsAddTime() const { return m_isAddTime; }
    // A counter is running now (not stopped at a tier, not paused without focus).
    bool IsCountingNow() const { return m_counter != 0; }

    // --- what the prop bar's gift reads
    bool LastRewardCollected() const override;
    bool CurrentCanReward() const override { return m_canReward; }
    int OnlineTime() const override { return m_onlineTime; }
    std::vector<int> RewardTimes() const override;
    std::vector<OnlineRewardGoods> Collect() override;

    static constexpr const char* kConfigName = "OnlineConfig";

private:
    const OnlineConfig* Config() const;
    // The save game, through the player store, whose transactions hold these saves too.
    StoredValues& Values() const;
    std::string Today() const;
    int FirstUncollected() const;
    void StartNewDay(const std::string& today);
    // Counts towards the current tier; any counter already running is replaced.
    void StartCounting();
    void StopCounting();
    void Tick();
    // Runs the counter while counting, with focus and not paused; holds it otherwise.
    void ApplyFocus();

    Engine& m_engine;
    mutable std::optional<OnlineConfig> m_config;
    mutable bool m_bConfigRead = false;
    int m_onlineTime = 0;
    int m_currentLevel = 0;
    bool m_canReward = false;
    bool m_isAddTime = false;
    // Counting towards a tier, whether or not the counter runs at this moment.
    bool m_bCounting = false;
    Scheduler::Handle m_counter = 0;
    // The day the count in memory belongs to; empty until the count is taken up.
    std::string m_day;
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};

} // namespace Quenbrook
