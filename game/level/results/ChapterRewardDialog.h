#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "engine/ui/BackKey.h"
#include "game/foundation/ads/AdPlacements.h"
#include "game/level/LevelProgress.h"

namespace Quenbrook {

class Button;
class GoldFly;
class Node;
class Text;

// The reward at the end of every fourth level: 20 diamonds, or four times as many for a video.
// When the diamonds have landed the finished level's summary follows.
class ChapterRewardDialog : public Component, public BackKeyTarget {
public:
    // --- scene references: the scene builder hands them over once
    struct Parts {
        Node* ImgTitle = nullptr;
        Text* TipsText = nullptr;
        Node* ShopDiamond = nullptr;
        Text* TextCurDiamond = nullptr;
        Button* BtNo = nullptr;
        Button* BtVideo = nullptr;
        Node* ImgDiamond = nullptr;
        // The diamond, its glow and the tip, which come in together.
        Node* DiamondGroup = nullptr;
        Node* Particle = nullptr;
        Node* Light = nullptr;
    };
    // Every part not marked optional is required; a missing one stops the program with its name.
    void SetParts(const Parts& parts);
    const Parts& GetParts() const { return m_parts; }
    void SetGoldFly(GoldFly& fly) { m_goldFly = &fly; }
    GoldFly* GetGoldFly() const { return m_goldFly; }

    static constexpr int kRewardCount = 20;
    static constexpr int kVideoFactor = 4;
    static constexpr float kTitleAt = 0.05f;
    static constexpr float kDiamondAt = 0.15f;
    static constexpr float kVideoAt = 0.25f;
    static constexpr float kNoButtonAfter = 1.0f;
    static constexpr float kLightTurn = -20.0f;
    static constexpr float kCloseAfter = 0.2f;
    static constexpr const char* kInterstitialPlace = AdPlacements::kInterstitial;

    // Opens the summary of the level the reward closed, recorded before the reward moved on.
    void SetShowLevelComplete(std::function<void(LevelRef finished)> show) {
        m_showLevelComplete = std::move(show);
    }
    void SetRefreshHead(std::function<void()> refresh) { m_refreshHead = std::move(refresh); }

    void Show();
    void OnClickBtNo();
    // The back key takes the plain reward as the no button does, once that button has come and
    // while it takes taps.
    void OnBack() override;
    void OnClickBtVideo();
    void Update(float deltaSeconds) override;

private:
    int m_nRewardCount = kRewardCount;
    Parts m_parts;
    GoldFly* m_goldFly = nullptr;
    void FlyDiamonds(int n, bool fromVideo);
    void Landed(bool fromVideo);
    void CloseToSummary();
    void SetButtonsEnabled(bool enabled);

    LevelRef m_finished;
    std::function<void(LevelRef)> m_showLevelComplete;
    std::function<void()> m_refreshHead;
    DelayedCall m_noShow;
    DelayedCall m_close;
};

} // namespace Quenbrook
