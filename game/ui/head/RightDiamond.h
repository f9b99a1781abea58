#pragma once

#include <functional>
#include <optional>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"

namespace Quenbrook {

class GoldFly;
class Node;
class Text;

// The reward of a right answer in the level scene: a "+2" diamond label rising from the answer
// with a diamond flight to the head, and the answer's faith flying to the faith button.
class RightDiamond : public Component {
public:
    static RightDiamond* instance;

    static constexpr int kDiamondReward = 2;
    // Faith of a right answer when the faith configuration is missing.
    static constexpr int kDefaultLevelFaith = 5;
    static constexpr float kRiseAbove = 40.0f;
    static constexpr float kLabelFromY = -50.0f;
    static constexpr float kLabelToY = 50.0f;
    static constexpr float kFade = 0.4f;
    static constexpr float kFlightAt = 0.4f;
    static constexpr float kFaithPopUp = 0.25f;
    static constexpr float kFaithPopBack = 0.2f;
    static constexpr float kFaithFlight = 0.8f;

    void SetGoldFly(GoldFly& fly) { m_goldFly = &fly; }
    GoldFly* GetGoldFly() const { return m_goldFly; }
    // The reward label; its group alpha fades all its parts together.
    Node* Container = nullptr;
    // The token that flies the faith of a right answer, and its "+N".
    void SetFaithToken(Node& token, Text& text) {
        m_faithObject = &token;
        m_faithText = &text;
    }
    Node* FaithToken() const { return m_faithObject; }
    Text* FaithText() const { return m_faithText; }

    ~RightDiamond() override;

    // The level scene's faith button, where the faith token lands.
    void SetFaithButton(Node* faithButton) { m_faithButton = faithButton; }
    // LevelFaithNum of the faith configuration, or none while it is missing.
    void SetLevelFaithQuery(std::function<std::optional<int>()> query) { m_levelFaith = std::move(query); }
    // Credits a right answer's faith to the day's faith (a level source).
    void SetAddFaithAction(std::function<void(int faith)> action) { m_addFaith = std::move(action); }

    // posBt: the tapped answer's centre on the canvas.
    void Show(Vec2 posBt);
    // posShow: where the faith token appears on the canvas.
    void ShowFaith(Vec2 posShow);

    int LevelFaith() const;

    void Awake() override;
    void OnDestroy() override;

private:
    Text* m_faithText = nullptr;
    // The faith token and its amount.
    Node* m_faithObject = nullptr;
    GoldFly* m_goldFly = nullptr;
    void StartFlight();

    Node* m_faithButton = nullptr;
    std::function<std::optional<int>()> m_levelFaith;
    std::function<void(int)> m_addFaith;
    Sequence m_label;
    Sequence m_faith;
};

} // namespace Quenbrook
