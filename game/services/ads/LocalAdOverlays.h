#pragma once

#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/ui/BackKey.h"

namespace Quenbrook {

class Button;
class Image;
class Node;
class Text;

// What the local ad network puts on screen, in the game's own flat style. Every overlay carries a
// call to action "BtAdClick"; the full-screen ones a close button "BtAdClose". A full-screen ad
// owns the screen as an ad network's own activity does: it takes the back key and ignores it, so
// the key never reaches the game behind the ad.

// A rewarded "video": plays for its length, then the reward is earned. The close button is there
// from the start, so the player may leave early and go without.
class RewardedVideoOverlay : public Component, public BackKeyTarget {
public:
    explicit RewardedVideoOverlay(float lengthSeconds) : m_length(lengthSeconds) {}
    bool Completed() const { return m_elapsed >= m_length; }
    void Update(float deltaSeconds) override;

    Button& CloseButton() const { return *m_close; }
    // The call to action.
    Button& ClickButton() const { return *m_click; }

private:
    friend RewardedVideoOverlay& BuildRewardedVideoOverlay(Node& parent, float lengthSeconds);
    void Refresh();
    Button* m_close = nullptr;
    Button* m_click = nullptr;
    Text* m_countdown = nullptr;
    Image* m_progress = nullptr;
    float m_length;
    float m_elapsed = 0.0f;
};

// An interstitial: its close button appears after a short delay.
class InterstitialOverlay : public Component, public BackKeyTarget {
public:
    explicit InterstitialOverlay(float closeDelaySeconds) : m_delay(closeDelaySeconds) {}
    void Update(float deltaSeconds) override;

    Button& CloseButton() const { return *m_close; }
    // The call to action.
    Button& ClickButton() const { return *m_click; }

private:
    friend InterstitialOverlay& BuildInterstitialOverlay(Node& parent, float closeDelaySeconds);
    Button* m_close = nullptr;
    Button* m_click = nullptr;
    Text* m_countdown = nullptr;
    float m_delay;
    float m_elapsed = 0.0f;
};

// The mediation debugger: the units and their states, refreshed every frame.
class MediationDebuggerOverlay : public Component {
public:
    explicit MediationDebuggerOverlay(std::function<std::string()> describe)
        : m_describe(std::move(describe)) {}
    void Update(float deltaSeconds) override;

private:
    friend MediationDebuggerOverlay& BuildMediationDebugger(Node& parent,
                                                            std::function<std::string()> describe);
    Text* m_units = nullptr;
    std::function<std::string()> m_describe;
};

RewardedVideoOverlay& BuildRewardedVideoOverlay(Node& parent, float lengthSeconds);
InterstitialOverlay& BuildInterstitialOverlay(Node& parent, float closeDelaySeconds);
// The banner strip "AdBanner" along the bottom edge of the canvas, hidden until shown; its
// background is the child "Background".
Node& BuildBanner(Node& parent);
MediationDebuggerOverlay& BuildMediationDebugger(Node& parent, std::function<std::string()> describe);

} // namespace Quenbrook
