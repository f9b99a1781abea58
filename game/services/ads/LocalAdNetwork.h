#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/Scheduler.h"
#include "game/services/ads/IAdNetwork.h"

namespace Quenbrook {

class Node;
class SceneManager;

enum class AdFormat { Rewarded, Interstitial };

// How the local network behaves; its timings are simulated seconds.
struct LocalAdSettings {
    float initSeconds = 0.2f;
    float loadSeconds = 0.5f;
    float videoSeconds = 5.0f;
    float interstitialCloseDelay = 3.0f;
    double rewardedRevenue = 0.012;
    double interstitialRevenue = 0.006;
    double bannerRevenue = 0.0004;
};

// The ad mediation service on this machine. Loads take a moment and succeed while the format has
// fill; shows put the network's own overlays on the persistent root, above every scene, and a
// closed overlay is gone. The driver's `ads` command and tests steer it through the setters below.
class LocalAdNetwork final : public IAdNetwork {
public:
    static constexpr const char* kNetworkName = "LocalMediation";
    static constexpr int kNoFill = 204;

    LocalAdNetwork(Scheduler& scheduler, SceneManager& scenes);
    ~LocalAdNetwork() override;
    LocalAdNetwork(const LocalAdNetwork&) = delete;
    LocalAdNetwork& operator=(const LocalAdNetwork&) = delete;

    void SetSdkKey(const std::string& sdkKey) override { m_sdkKey = sdkKey; }
    void InitializeSdk() override;
    bool IsInitialized() const override { return m_bInitialized; }
    void ShowMediationDebugger() override;

    void LoadRewardedAd(const std::string& adUnitId) override { Load(AdFormat::Rewarded, adUnitId); }
    bool IsRewardedAdReady(const std::string& adUnitId) const override {
        return IsReady(AdFormat::Rewarded, adUnitId);
    }
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement) override {
        Show(AdFormat::Rewarded, adUnitId, placement);
    }
    void LoadInterstitial(const std::string& adUnitId) override { Load(AdFormat::Interstitial, adUnitId); }
    bool IsInterstitialReady(const std::string& adUnitId) const override {
        return IsReady(AdFormat::Interstitial, adUnitId);
    }
    void ShowInterstitial(const std::string& adUnitId, const std::string& placement) override {
        Show(AdFormat::Interstitial, adUnitId, placement);
    }

    void CreateBanner(const std::string& adUnitId, BannerPosition position) override;
    void SetBannerBackgroundColor(const std::string& adUnitId, Color color) override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;

    // --- the stand-in's own settings
    LocalAdSettings& Settings() { return m_settings; }
    // Whether the service starts at all.
    void SetCanStart(bool canStart) { m_bCanStart = canStart; }
    // Whether loads of a format succeed.
    void SetFill(AdFormat format, bool fill) { m_fill[Index(format)] = fill; }
    // What the network has now: ready puts an ad in every unit of the format (a load in flight
    // completes at once) and keeps fill on; none drops the ads and turns fill off.
    void SetReady(AdFormat format, bool ready);
    // The next shows of a format fail to display.
    void SetDisplayFails(AdFormat format, bool fails) { m_displayFails[Index(format)] = fails; }
    // Loads asked for since the start, per format.
    int LoadRequests(AdFormat format) const { return m_loadRequests[Index(format)]; }
    bool IsShowing() const;

private:
    struct Unit {
        bool ready = false;
        bool loading = false;
        Scheduler::Handle load = 0;
        std::string state = "not loaded";
    };
    struct Banner {
        Node* node = nullptr;
        LifeToken life;
        bool visible = false;
    };
    static size_t Index(AdFormat format) { return format == AdFormat::Rewarded ? 0 : 1; }
    AdUnitEvents& EventsOf(AdFormat format) {
        return format == AdFormat::Rewarded ? RewardedEvents() : InterstitialEvents();
    }
    void Load(AdFormat format, const std::string& adUnitId);
    void FinishLoad(AdFormat format, const std::string& adUnitId);
    bool IsReady(AdFormat format, const std::string& adUnitId) const;
    void Show(AdFormat format, const std::string& adUnitId, const std::string& placement);
    void FailDisplay(AdFormat format, const std::string& adUnitId, const std::string& message);
    void OnOverlayClosed(AdFormat format, const AdInfo& info, bool rewardEarned);
    std::string Describe() const;
    Banner* FindBanner(const std::string& adUnitId);

    Scheduler& m_scheduler;
    SceneManager& m_scenes;
    LocalAdSettings m_settings;
    std::string m_sdkKey;
    bool m_bCanStart = true;
    bool m_bInitialized = false;
    bool m_fill[2] = {true, true};
    bool m_displayFails[2] = {false, false};
    int m_loadRequests[2] = {0, 0};
    std::map<std::string, Unit> m_units[2];
    std::map<std::string, Banner> m_banners;
    // The one full-screen ad on screen, if any.
    Node* m_overlay = nullptr;
    LifeToken m_overlayLife;
    // Pending loads and overlay callbacks end with the network.
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};

} // namespace Quenbrook
