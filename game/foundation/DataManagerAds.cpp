// DataManager's side of the ads: it hands shows on to the ad gate and runs the interstitial
// cool-down, which outlives scene loads because DataManager does.
#include "game/foundation/DataManager.h"

#include "engine/Engine.h"
#include "game/foundation/ads/AdGate.h"

namespace Quenbrook {

bool DataManager::ShowRewardVideo(VideoType type, std::function<void()> overEvent,
                                  std::function<void()> failEvent) {
    return AdGate::ShowRewardVideo(type, std::move(overEvent), std::move(failEvent));
}

bool DataManager::ShowAdInterstitial(std::function<void()> closeEvent, const std::string& placeName) {
    return AdGate::ShowAdInterstitial(std::move(closeEvent), placeName);
}

void DataManager::ShowBanner() {
    AdGate::ShowBanner();
}

bool DataManager::ShowCoolDownInterstitial(std::function<void()> closeEvent, const std::string& placeName) {
    if (m_levelCD) {
        return false;
    }
    if (!ShowAdInterstitial(std::move(closeEvent), placeName)) {
        return false;
    }
    m_levelCD = true;
    return true;
}

bool DataManager::HomeInterstitialDue() const {
    return AdGate::HomeInterstitialDue(LastHomeInterstitialTime(), Engine::Instance()->GetClock().Now());
}

void DataManager::Update(float deltaSeconds) {
    if (!m_levelCD) {
        return;
    }
    m_levelFrame += deltaSeconds;
    if (m_levelFrame >= kInterstitialCoolDown) {
        m_levelFrame = 0.0f;
        m_levelCD = false;
    }
}

} // namespace Quenbrook
