#pragma once

#include <functional>

#include "engine/core/Scheduler.h"
#include "engine/scene/Component.h"
#include "game/foundation/ads/AdPlacements.h"

namespace Quenbrook {

class Button;
class GoldFly;
class Node;
class Text;

// The reward at the end of every fourth level: 20 diamonds, or four times as many for a video.
// When the diamonds have landed the finished level's summary follows.
class ChapterRewardDialog : public Component {
public:
    Node* ImgTitle = nullptr;
    Text* TipsText = nullptr;
    GoldFly* m_goldFly = nullptr;
    Node* ShopDiamond = nullptr;
    Text* TextCurDiamond = nullptr;
    Button* BtNo = nullptr;
    Button* BtVideo = nullptr;
    Node* ImgDiamond = nullptr;
    // The diamond, its glow and the tip, which come in together.
    Node* DiamondGroup = nullptr;
    Node* Particle = nullptr;
    Node* Light = nullptr;
    int nRewardCount = kRewardCount;

    static constexpr int kRewardCount = 20;
    static constexpr int kVideoFactor = 4;
    static constexpr float kTitleAt = 0.05f;
    static constexpr float kDiamondAt = 0.15f;
    static constexpr float kVideoAt = 0.25f;
    static constexpr float kNoButtonAfter = 1.0f;
    static constexpr float kLightTurn = -20.0f;
    static constexpr float kCloseAfter = 0.2f;
    static constexpr const char* kInterstitialPlace = AdPlacements::kInterstitial;

    void SetShowLevelComplete(std::function<void(bool bNext)> show) { m_showLevelComplete = std::move(show); }
    void SetRefreshHead(std::function<void()> refresh) { m_refreshHead = std::move(refresh); }

    void Show();
    void OnClickBtNo();
    void OnClickBtVideo();
    void Update(float deltaSeconds) override;

protected:
    void OnDisable() override;

private:
    void FlyDiamonds(int n, bool fromVideo);
    void Landed(bool fromVideo);
    void CloseToSummary();
    void SetButtonsEnabled(bool enabled);
    void CancelPending();

    std::function<void(bool)> m_showLevelComplete;
    std::function<void()> m_refreshHead;
    Scheduler::Handle m_noShow = 0;
    Scheduler::Handle m_close = 0;
};

} // namespace Quenbrook
