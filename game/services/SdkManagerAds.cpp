// The ad half of the services facade: the wrapper around the ad mediation service.
#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "game/services/SdkManager.h"

namespace Quenbrook {

namespace {

// The built-in ad settings, used wherever the service configuration has none.
constexpr const char* kFallbackSdkKey =
    "WQDvXKJXbFc4ttOvGhpe3KBjU8qcpmswgIOCdx3hMZsnl0c_YDckrj6Z2Jdb7Pwrifnq0k1mEC3U605kJBFJWP";
constexpr const char* kFallbackReAdUnitId = "c51a5f216b58f2e0";
constexpr const char* kFallbackInterAdUnitId = "939c2aeb522bcb5e";
constexpr const char* kFallbackBannerAdUnitId = "585220a9aa061d30";

// An empty string counts as not configured, so a setting that is present but blank gets the
// built-in value too.
std::string OrFallback(const std::string& value, const char* fallback) {
    return value.empty() ? std::string(fallback) : value;
}

} // namespace

// The delay doubles with each failed load: attempt 1 gives 2, attempt 3 gives 8, and attempt 6 or
// higher stays at 64, because the clamp stops the exponent at 6.
float SdkManager::LoadRetryDelay(int attempt) {
    return std::pow(2.0f, static_cast<float>(std::clamp(attempt, 0, 6)));
}

// Fills the key and the ad unit ids that InitAdSDK, the loads and the shows pass on, so it has to
// run before them. Without m_config a default SdkConfig stands in, so both cases go through the
// same per-field fallback.
void SdkManager::ReadAdSettings() {
    const SdkConfig empty;
    const SdkConfig& config = m_config ? *m_config : empty;
    m_maxSdkKey = OrFallback(config.MAX_SdkKey, kFallbackSdkKey);
    m_reAdUnitId = OrFallback(config.MAX_ReAdUnitId, kFallbackReAdUnitId);
    m_interAdUnitId = OrFallback(config.MAX_InterAdUnitId, kFallbackInterAdUnitId);
    m_bannerAdUnitId = OrFallback(config.MAX_BannerAdUnitId, kFallbackBannerAdUnitId);
}

// May be called again: the flag keeps the start-up handler from being added twice, while the key
// and the start request are sent each time. The handler goes in first, so that the event raised by
// InitializeSdk finds it.
void SdkManager::InitAdSDK() {
    IAdNetwork& ads = m_services->Ads();
    if (!m_bAdInitHandler) {
        m_bAdInitHandler = true;
        ads.OnSdkInitialized().Add([this](const AdSdkConfiguration&) { OnAdSdkInitialized(); }, m_life);
    }
    ads.SetSdkKey(m_maxSdkKey);
    ads.InitializeSdk();
}

// Each set-up step guards its own handlers with a flag, so a repeated start-up event adds none
// twice. It does request new full-screen loads and create the banner again.
void SdkManager::OnAdSdkInitialized() {
    if (m_bIsDebug) {
        m_services->Ads().ShowMediationDebugger();
    }
    SetUpRewarded();
    SetUpInterstitial();
    SetUpBanner();
}

// Shared by rewarded and interstitial ads. The handlers keep a reference to attempt long after
// this call returns, so it must be a member and never a local. On a later call handlersAdded is
// already true: the new afterHidden is dropped and only a load is started.
void SdkManager::SetUpFullScreen(AdUnitEvents& events, bool& handlersAdded, int& attempt,
                                 void (SdkManager::*load)(), std::function<void()> afterHidden) {
    if (!handlersAdded) {
        handlersAdded = true;
        events.OnLoaded.Add([&attempt](const AdInfo&) { attempt = 0; }, m_life);
        events.OnLoadFailed.Add(
            [this, &attempt, load](const AdError&) {
                // Counted before the delay is worked out, so the first failure waits 2, the second
                // 4, and a successful load resets the series.
                ++attempt;
                m_engine.GetScheduler().Schedule(
                    LoadRetryDelay(attempt), [this, load] { (this->*load)(); }, m_life);
            },
            m_life);
        events.OnDisplayed.Add([](const AdInfo&) {}, m_life);
        events.OnClicked.Add([this](const AdInfo&) { CheckNumberAdClicked(); }, m_life);
        events.OnRevenuePaid.Add([this](const AdInfo& info) { ReportAdRevenue(info); }, m_life);
        // The next ad is requested before the caller's callback runs, so the request does not
        // depend on what that callback does.
        events.OnHidden.Add(
            [this, load, after = std::move(afterHidden)](const AdInfo&) {
                (this->*load)();
                // Calling an empty std::function throws, hence the test.
                if (after) {
                    after();
                }
            },
            m_life);
        // A failed display requests a new ad at once, with no delay and without raising the
        // attempt count.
        events.OnDisplayFailed.Add([this, load](const AdError&) { (this->*load)(); }, m_life);
    }
    (this->*load)();
}

// The reward handlers must be added before SetUpFullScreen is called, since that call sets
// m_bRewardedHandlers. A show ends in one of two ways: the reward event clears m_bRewardShowOpen
// and runs the over callback, or the ad is hidden with the flag still set and the fail callback
// runs. This counts on the reward event coming before the hidden one.
void SdkManager::SetUpRewarded() {
    AdUnitEvents& events = m_services->Ads().RewardedEvents();
    if (!m_bRewardedHandlers) {
        events.OnReceivedReward.Add(
            [this](const AdInfo&) {
                // Cleared before the callback, which may start a new show that sets the flag
                // again.
                m_bRewardShowOpen = false;
                // A copy: the callback may start the next show, which replaces the kept one.
                if (auto over = m_rewardOverEvent) {
                    over();
                }
            },
            m_life);
        // A show that never displayed runs neither callback; the pair is let go, and with it
        // whatever the caller tied to it (the hold on the question clock).
        events.OnDisplayFailed.Add(
            [this](const AdError&) {
                m_bRewardShowOpen = false;
                m_rewardOverEvent = nullptr;
                m_rewardFailEvent = nullptr;
            },
            m_life);
    }
    SetUpFullScreen(events, m_bRewardedHandlers, m_reRetryAttempt, &SdkManager::LoadRewarded,
                    [this] { EndRewardShowUnrewarded(); });
}

void SdkManager::SetUpInterstitial() {
    SetUpFullScreen(m_services->Ads().InterstitialEvents(), m_bInterstitialHandlers, m_retryAttempt,
                    &SdkManager::LoadInterstitial, [this] {
                        // A copy, for the same reason as the reward's.
                        if (auto close = m_interstitialCloseEvent) {
                            close();
                        }
                    });
}

// The banner is created on each start-up event, but its handlers are added once. Unlike the
// full-screen ads it gets no load or retry handlers here.
void SdkManager::SetUpBanner() {
    IAdNetwork& ads = m_services->Ads();
    ads.CreateBanner(m_bannerAdUnitId, BannerPosition::BottomCenter);
    ads.SetBannerBackgroundColor(m_bannerAdUnitId, Color::Clear());
    if (!m_bBannerHandlers) {
        m_bBannerHandlers = true;
        AdUnitEvents& events = ads.BannerEvents();
        events.OnRevenuePaid.Add([this](const AdInfo& info) { ReportAdRevenue(info); }, m_life);
        events.OnClicked.Add([this](const AdInfo&) { CheckNumberAdClicked(); }, m_life);
    }
    // A scene that asked for the banner before the service was up still gets it.
    if (m_bBannerWanted) {
        ads.ShowBanner(m_bannerAdUnitId);
    }
}

void SdkManager::LoadRewarded() {
    m_services->Ads().LoadRewardedAd(m_reAdUnitId);
}

void SdkManager::LoadInterstitial() {
    m_services->Ads().LoadInterstitial(m_interAdUnitId);
}

// False means that no ad was ready: neither callback is kept or run, and a load is started for a
// later try. True means only that the show was requested; the outcome comes through the ad events.
bool SdkManager::ShowAdRewardVideo(const std::string& placeName, std::function<void()> overEvent,
                                   std::function<void()> failEvent) {
    if (!IsRewardedVideoAvailable()) {
        LoadRewarded();
        return false;
    }
    // Callbacks and flag are in place before the show starts, so its events find this show's state
    // and not the previous one's.
    m_rewardOverEvent = std::move(overEvent);
    m_rewardFailEvent = std::move(failEvent);
    m_bRewardShowOpen = true;
    m_services->Ads().ShowRewardedAd(m_reAdUnitId, placeName);
    return true;
}

// Runs whenever a rewarded ad is hidden. After a reward the flag is already clear, so the fail
// callback does not follow the over callback.
void SdkManager::EndRewardShowUnrewarded() {
    if (!m_bRewardShowOpen) {
        return;
    }
    m_bRewardShowOpen = false;
    // A copy, for the same reason as the reward's.
    if (auto fail = m_rewardFailEvent) {
        fail();
    }
}

bool SdkManager::IsRewardedVideoAvailable() const {
    return m_services->Ads().IsRewardedAdReady(m_reAdUnitId);
}

// When no ad is ready this returns false and does not run closeEvent, so the caller has to carry
// on by itself.
bool SdkManager::ShowAdInterstitial(std::function<void()> closeEvent, const std::string& placeName) {
    m_interstitialCloseEvent = std::move(closeEvent);
    if (m_services->Ads().IsInterstitialReady(m_interAdUnitId)) {
        m_services->Ads().ShowInterstitial(m_interAdUnitId, placeName);
        return true;
    }
    LoadInterstitial();
    return false;
}

// The wish is remembered, so SetUpBanner can show the banner if the ad service starts later.
bool SdkManager::ShowAdBanner() {
    m_bBannerWanted = true;
    m_services->Ads().ShowBanner(m_bannerAdUnitId);
    return true;
}

// Clearing the wish also keeps a later start-up event from bringing the banner back.
void SdkManager::HideAdBanner() {
    m_bBannerWanted = false;
    m_services->Ads().HideBanner(m_bannerAdUnitId);
}

int SdkManager::NumberAdClicked() const {
    return m_engine.Store().GetInt(KEY_AD_CLICKED, 0);
}

void SdkManager::SetNumberAdClicked(int value) {
    m_engine.Store().SetInt(KEY_AD_CLICKED, value);
    m_engine.Store().Save();
}

// Clicks on all three ad kinds share one stored count, which carries on over runs. The test is for
// equality, so the event goes out as the count moves from 1 to 2 and not again at 3.
void SdkManager::CheckNumberAdClicked() {
    int clicks = NumberAdClicked() + 1;
    SetNumberAdClicked(clicks);
    if (clicks == 2) {
        AdjustTrackEvent("AD_CLICK_2");
    }
}

// The record always says USD, so info.revenue is taken as an amount in dollars with no conversion.
void SdkManager::ReportAdRevenue(const AdInfo& info) {
    AdRevenueRecord record;
    record.source = kAdRevenueSource;
    record.revenue = info.revenue;
    record.currency = "USD";
    record.adRevenueNetwork = info.networkName;
    record.adRevenueUnit = info.adUnitId;
    record.adRevenuePlacement = info.placement;
    m_services->Attribution().TrackAdRevenue(record);
}

} // namespace Quenbrook
