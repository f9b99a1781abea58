#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/BackKey.h"

namespace Quenbrook {

class Button;
class Image;
class Node;
class Text;

// The strip at the top of the home, level, Challenge and Infinite scenes: the diamond count, the
// level label and the settings button. It waits out of view until the scene shows it.
class IHeadCounter;

class GameHead : public Component, public BackKeyTarget {
public:
    static GameHead* instance;

    // Where every diamond flight to the head lands.
    static constexpr const char* kDiamondIconPath = "Canvas/GameHead/Container/BtDiamond/Diamond";
    // Canvas units the strip travels between its place and its hiding place above the screen.
    static constexpr float kSlideDistance = 120.0f;
    static constexpr float kSlideTime = 0.5f;

    // The scene objects the builder hands over; every one is required.
    struct Parts {
        // The diamond icon, where flights to the head land.
        Image* DiamondImage = nullptr;
        Text* TextDiamond = nullptr;
        Text* TextLevel = nullptr;
        // The strip that slides in and out, with every button of the head on it.
        Node* Container = nullptr;
        Button* BtSetting = nullptr;
        // The glow behind the diamond icon while diamonds arrive.
        Node* Particle = nullptr;
    };

    ~GameHead() override;

    void SetParts(const Parts& parts);
    const Parts& GetParts() const { return m_parts; }

    // Each scene opens its own settings dialog; the scene connects it here.
    void SetOpenSettingAction(std::function<void()> action) { m_openSetting = std::move(action); }
    // What the head needs to know of the Challenge mode: whether it is the one being played,
    // whether the Challenge scene is busy, and how to end its game.
    struct ChallengeHooks {
        std::function<bool()> IsChallengeMode;
        std::function<bool()> IsBusy;
        std::function<void()> FinishLevel;
    };
    void SetChallengeHooks(ChallengeHooks hooks) { m_challenge = std::move(hooks); }

    // A counter of another feature beside the diamonds, made by the head's builder.
    void AddCounter(IHeadCounter& counter, Text& value);

    // Shows the stored diamond count and the other features' counters, and tells the prop
    // buttons to redraw.
    void Init();
    void Show();
    void Hide();
    // Shows the current level's number, outside the Challenge mode.
    void SetLevel();
    // Turns the glow behind the diamond icon on (spinning) or off.
    void SetParticleState(bool on);
    void OnClickBtSetting();
    // With nothing open above the head, the back key presses its settings button (the pause,
    // or the challenge's back) as a tap would.
    bool TakesBackKey() const override;
    void OnBack() override;

    // The strip's local y when shown.
    float LayoutY() const { return m_layoutY; }
    bool IsGlowing() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Parts m_parts;
    std::vector<std::pair<IHeadCounter*, Text*>> m_counters;
    // Remembers the strip's place and parks it above the screen, once; Show or Hide before the
    // scene's first frame must not be undone by Start.
    void PlaceOutOfView();
    void SetButtonsInteractable(bool interactable);
    void Slide(float targetY, bool enableAtEnd);
    bool InChallengeMode() const;

    std::function<void()> m_openSetting;
    ChallengeHooks m_challenge;
    bool m_bPlaced = false;
    float m_layoutY = 0.0f;
    Tween m_slide;
    Tween m_glowSpin;
};

} // namespace Quenbrook
