#include "game/services/ads/LocalAdNetwork.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/services/ads/LocalAdOverlays.h"

namespace Quenbrook {

namespace {

bool Alive(Node* node, const LifeToken& life) {
    return node && !life.expired() && !node->IsDestroyed();
}

// Unit ids are settings: the debugger names a unit by its last digits only.
std::string ShortId(const std::string& adUnitId) {
    return adUnitId.size() <= 4 ? adUnitId : "…" + adUnitId.substr(adUnitId.size() - 4);
}

} // namespace

LocalAdNetwork::LocalAdNetwork(Scheduler& scheduler, SceneManager& scenes)
    : m_scheduler(scheduler), m_scenes(scenes) {}

LocalAdNetwork::~LocalAdNetwork() {
    // What the network put on screen goes with it, without telling anybody.
    if (IsShowing()) {
        m_overlay->Destroy();
    }
    for (auto& [id, banner] : m_banners) {
        if (Alive(banner.node, banner.life)) {
            banner.node->Destroy();
        }
    }
}

void LocalAdNetwork::InitializeSdk() {
    if (!m_bCanStart || m_sdkKey.empty()) {
        Log::Write("[LocalAdNetwork] the ad service could not start; the game runs without ads");
        return;
    }
    m_scheduler.Schedule(
        m_settings.initSeconds,
        [this] {
            m_bInitialized = true;
            OnSdkInitialized().Notify(AdSdkConfiguration{true});
        },
        m_life);
}

void LocalAdNetwork::ShowMediationDebugger() {
    Node& root = m_scenes.PersistentRoot();
    if (Node* open = root.Find("MediationDebugger"); open && !open->IsDestroyed()) {
        return;
    }
    LifeToken life = m_life;
    BuildMediationDebugger(root, [this, life] { return life.expired() ? std::string() : Describe(); });
}

std::string LocalAdNetwork::Describe() const {
    std::string text;
    const char* names[2] = {"Rewarded", "Interstitial"};
    for (size_t i = 0; i < 2; ++i) {
        for (const auto& [id, unit] : m_units[i]) {
            text += std::string(names[i]) + " " + ShortId(id) + ": " + unit.state + "\n";
        }
    }
    for (const auto& [id, banner] : m_banners) {
        text += "Banner " + ShortId(id) + ": " + (banner.visible ? "visible" : "hidden") + "\n";
    }
    return text.empty() ? "No ad units yet" : text;
}

void LocalAdNetwork::Load(AdFormat format, const std::string& adUnitId) {
    ++m_loadRequests[Index(format)];
    Unit& unit = m_units[Index(format)][adUnitId];
    if (unit.loading) {
        return; // one load at a time per unit
    }
    unit.loading = true;
    unit.state = "loading";
    unit.load = m_scheduler.Schedule(
        m_settings.loadSeconds, [this, format, adUnitId] { FinishLoad(format, adUnitId); }, m_life);
}

void LocalAdNetwork::FinishLoad(AdFormat format, const std::string& adUnitId) {
    Unit& unit = m_units[Index(format)][adUnitId];
    unit.loading = false;
    unit.load = 0;
    if (m_fill[Index(format)]) {
        unit.ready = true;
        unit.state = "ready";
        EventsOf(format).OnLoaded.Notify(AdInfo{adUnitId, kNetworkName, "", 0.0});
    } else {
        unit.ready = false;
        unit.state = "no fill";
        EventsOf(format).OnLoadFailed.Notify(AdError{adUnitId, kNoFill, "No Fill"});
    }
}

bool LocalAdNetwork::IsReady(AdFormat format, const std::string& adUnitId) const {
    const auto& units = m_units[Index(format)];
    auto it = units.find(adUnitId);
    return it != units.end() && it->second.ready;
}

void LocalAdNetwork::SetReady(AdFormat format, bool ready) {
    m_fill[Index(format)] = ready;
    for (auto& [id, unit] : m_units[Index(format)]) {
        if (!ready) {
            unit.ready = false;
            unit.state = "no fill";
            continue;
        }
        if (unit.ready) {
            continue;
        }
        if (unit.loading) {
            m_scheduler.Cancel(unit.load);
        }
        FinishLoad(format, id);
    }
}

bool LocalAdNetwork::IsShowing() const {
    return Alive(m_overlay, m_overlayLife);
}

void LocalAdNetwork::FailDisplay(AdFormat format, const std::string& adUnitId, const std::string& message) {
    // Reported on the next frame, as a real service reports from its own view.
    m_scheduler.Schedule(
        0.0f,
        [this, format, adUnitId, message] {
            EventsOf(format).OnDisplayFailed.Notify({adUnitId, -1, message});
        },
        m_life);
}

void LocalAdNetwork::Show(AdFormat format, const std::string& adUnitId, const std::string& placement) {
    if (IsShowing()) {
        FailDisplay(format, adUnitId, "another ad is on screen");
        return;
    }
    Unit& unit = m_units[Index(format)][adUnitId];
    if (!unit.ready || m_displayFails[Index(format)]) {
        unit.ready = false;
        unit.state = "not loaded";
        FailDisplay(format, adUnitId, "the ad could not be displayed");
        return;
    }
    unit.ready = false;
    unit.state = "showing";
    bool rewarded = format == AdFormat::Rewarded;
    AdInfo info{adUnitId, kNetworkName, placement,
                rewarded ? m_settings.rewardedRevenue : m_settings.interstitialRevenue};

    Node& root = m_scenes.PersistentRoot();
    LifeToken life = m_life;
    Button* close = nullptr;
    Button* click = nullptr;
    if (rewarded) {
        RewardedVideoOverlay& video = BuildRewardedVideoOverlay(root, m_settings.videoSeconds);
        close = &video.CloseButton();
        click = &video.ClickButton();
        close->AddListener([this, life, info, &video] {
            if (!life.expired()) {
                OnOverlayClosed(AdFormat::Rewarded, info, video.Completed());
            }
        });
        m_overlay = &video.GetNode();
    } else {
        InterstitialOverlay& ad = BuildInterstitialOverlay(root, m_settings.interstitialCloseDelay);
        close = &ad.CloseButton();
        click = &ad.ClickButton();
        close->AddListener([this, life, info] {
            if (!life.expired()) {
                OnOverlayClosed(AdFormat::Interstitial, info, false);
            }
        });
        m_overlay = &ad.GetNode();
    }
    m_overlayLife = m_overlay->Life();
    click->AddListener([this, life, info, format] {
        if (!life.expired()) {
            EventsOf(format).OnClicked.Notify(info);
        }
    });
    EventsOf(format).OnDisplayed.Notify(info);
    EventsOf(format).OnRevenuePaid.Notify(info);
}

void LocalAdNetwork::OnOverlayClosed(AdFormat format, const AdInfo& info, bool rewardEarned) {
    if (IsShowing()) {
        m_overlay->Destroy();
    }
    m_overlay = nullptr;
    Unit& unit = m_units[Index(format)][info.adUnitId];
    if (unit.state == "showing") {
        unit.state = "not loaded";
    }
    if (rewardEarned) {
        EventsOf(format).OnReceivedReward.Notify(info);
    }
    EventsOf(format).OnHidden.Notify(info);
}

LocalAdNetwork::Banner* LocalAdNetwork::FindBanner(const std::string& adUnitId) {
    auto it = m_banners.find(adUnitId);
    if (it == m_banners.end() || !Alive(it->second.node, it->second.life)) {
        return nullptr;
    }
    return &it->second;
}

void LocalAdNetwork::CreateBanner(const std::string& adUnitId, BannerPosition position) {
    if (FindBanner(adUnitId)) {
        return;
    }
    Node* node = &BuildBanner(m_scenes.PersistentRoot());
    Button& click = *node->FindDeep("BtAdClick")->GetComponent<Button>();
    if (position == BannerPosition::TopCenter) {
        Vec2 p = node->LocalPosition();
        node->SetLocalPosition({p.x, -p.y});
    }
    LifeToken life = m_life;
    click.AddListener([this, life, adUnitId] {
        if (!life.expired()) {
            BannerEvents().OnClicked.Notify(AdInfo{adUnitId, kNetworkName, "", 0.0});
        }
    });
    m_banners[adUnitId] = Banner{node, node->Life(), false};
}

void LocalAdNetwork::SetBannerBackgroundColor(const std::string& adUnitId, Color color) {
    if (Banner* banner = FindBanner(adUnitId)) {
        if (Node* background = banner->node->Find("Background")) {
            background->GetComponent<Image>()->SetColor(color);
        }
    }
}

void LocalAdNetwork::ShowBanner(const std::string& adUnitId) {
    Banner* banner = FindBanner(adUnitId);
    if (!banner || banner->visible) {
        return;
    }
    banner->visible = true;
    banner->node->SetActive(true);
    // Each time the strip comes on screen is one paid impression.
    BannerEvents().OnDisplayed.Notify(AdInfo{adUnitId, kNetworkName, "", m_settings.bannerRevenue});
    BannerEvents().OnRevenuePaid.Notify(AdInfo{adUnitId, kNetworkName, "", m_settings.bannerRevenue});
}

void LocalAdNetwork::HideBanner(const std::string& adUnitId) {
    if (Banner* banner = FindBanner(adUnitId)) {
        banner->visible = false;
        banner->node->SetActive(false);
    }
}

} // namespace Quenbrook
