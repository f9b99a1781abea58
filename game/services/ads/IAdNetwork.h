#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/platform/ListenerList.h"

namespace Quenbrook {

// One impression, or the unit an event is about.
struct AdInfo {
    std::string adUnitId;
    std::string networkName;
    std::string placement;
    double revenue = 0.0; // US dollars for this impression
};

struct AdError {
    std::string adUnitId;
    int code = 0;
    std::string message;
};

struct AdSdkConfiguration {
    bool isTestMode = false;
};

// The notifications of one ad format. Handlers are added, never replaced, as the mediation
// service's own events are: a handler added twice hears everything twice.
struct AdUnitEvents {
    ListenerList<const AdInfo&> OnLoaded;
    ListenerList<const AdError&> OnLoadFailed;
    ListenerList<const AdInfo&> OnDisplayed;
    ListenerList<const AdError&> OnDisplayFailed;
    ListenerList<const AdInfo&> OnClicked;
    ListenerList<const AdInfo&> OnRevenuePaid;
    ListenerList<const AdInfo&> OnHidden;
    ListenerList<const AdInfo&> OnReceivedReward; // rewarded videos only
};

enum class BannerPosition { TopCenter, BottomCenter };

// The ad mediation service: rewarded, interstitial and banner units by id. Loads and shows
// answer through the notifications, on the main loop.
class IAdNetwork {
public:
    virtual ~IAdNetwork() = default;

    virtual void SetSdkKey(const std::string& sdkKey) = 0;
    // OnSdkInitialized follows once the service is up; a service that cannot start stays silent.
    virtual void InitializeSdk() = 0;
    virtual bool IsInitialized() const = 0;
    virtual void ShowMediationDebugger() = 0;

    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
    virtual void ShowRewardedAd(const std::string& adUnitId, const std::string& placement) = 0;

    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
    virtual void ShowInterstitial(const std::string& adUnitId, const std::string& placement) = 0;

    virtual void CreateBanner(const std::string& adUnitId, BannerPosition position) = 0;
    virtual void SetBannerBackgroundColor(const std::string& adUnitId, Color color) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;

    ListenerList<const AdSdkConfiguration&>& OnSdkInitialized() { return m_onSdkInitialized; }
    AdUnitEvents& RewardedEvents() { return m_rewarded; }
    AdUnitEvents& InterstitialEvents() { return m_interstitial; }
    AdUnitEvents& BannerEvents() { return m_banner; }

private:
    ListenerList<const AdSdkConfiguration&> m_onSdkInitialized;
    AdUnitEvents m_rewarded;
    AdUnitEvents m_interstitial;
    AdUnitEvents m_banner;
};

} // namespace Quenbrook
