#include "game/foundation/ads/AdGate.h"

#include <memory>

#include "engine/Engine.h"
#include "game/foundation/clock/ClockHold.h"
#include "game/foundation/events/EnumEvent.h"
#include "game/foundation/events/EnumEventSystem.h"
#include "game/foundation/events/TaskKind.h"
#include "game/foundation/text/PlayerTips.h"
#include "game/services/SdkManager.h"

namespace Quenbrook::AdGate {

namespace {

// Reads the counter, lets the milestone look at the old value, stores one more.
int Count(const char* key) {
    ISettingsStore& store = Engine::Instance()->Store();
    int before = store.GetInt(key, 0);
    store.SetInt(key, before + 1);
    store.Save();
    return before;
}

void OnRewardGranted(const std::function<void()>& overEvent) {
    EnumEventSystem::SendEvent(TaskEvent::TaskDone, TaskKind::ExtraWatchVideo);
    if (Count(kWatchRewardVideoCount) == 2) {
        SdkManager::instance->AdjustTrackEvent("REWARD_AD_3");
    }
    if (overEvent) {
        overEvent();
    }
}

} // namespace

bool ShowRewardVideo(VideoType type, std::function<void()> overEvent, std::function<void()> failEvent) {
    // A video on screen covers the question: it holds the clock until it ends, rewarded or not.
    // The hold goes with the callbacks, so a show the ad layer drops gives it back too.
    auto hold = std::make_shared<ClockHold>("rewarded video");
    hold->Take();
    auto rewardStep = [hold, over = std::move(overEvent)] {
        hold->GiveIfHeld();
        OnRewardGranted(over);
    };
    auto failStep = [hold, fail = std::move(failEvent)] {
        hold->GiveIfHeld();
        if (fail) {
            fail();
        }
    };
    bool started = SdkManager::instance->ShowAdRewardVideo(VideoPlacementName(type), std::move(rewardStep),
                                                           std::move(failStep));
    if (!started) {
        hold->GiveIfHeld();
        // Every caller leaves its button as it was: the player hears why nothing happened here.
        PlayerTips::Float(PlayerTips::kNoVideo);
    }
    return started;
}

bool ShowAdInterstitial(std::function<void()> closeEvent, const std::string& placeName) {
    if (!SdkManager::instance->ShowAdInterstitial(std::move(closeEvent), placeName)) {
        return false;
    }
    if (Count(kShowAdInterstitialCount) == 9) {
        SdkManager::instance->AdjustTrackEvent("INTER_AD_10");
    }
    return true;
}

void ShowBanner() {
    SdkManager::instance->ShowAdBanner();
}

bool HomeInterstitialDue(const std::string& lastHomeInterstitialTime, const LocalDateTime& now) {
    if (lastHomeInterstitialTime.empty()) {
        return true;
    }
    auto last = LocalDateTime::Parse(lastHomeInterstitialTime);
    // A text that does not parse back gates nothing, like an empty one.
    return !last || last->ToSeconds() < now.Date().ToSeconds();
}

} // namespace Quenbrook::AdGate
