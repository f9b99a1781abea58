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

    // The scene objects the builder hands over; every one is required.
    struct Parts {
        // The reward label; its group alpha fades all its parts together.
        Node* Container = nullptr;
        // The flight "GoldFly" from the label to the head.
        GoldFly* Fly = nullptr;
        // The token that flies the faith of a right answer, and its "+N" ("TextFaith").
        Node* FaithObject = nullptr;
        Text* FaithText = nullptr;
    };

    ~RightDiamond() override;

    void SetParts(const Parts& parts);
    const Parts& GetParts() const { return m_parts; }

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
    void StartFlight();

    Parts m_parts;
    Node* m_faithButton = nullptr;
    std::function<std::optional<int>()> m_levelFaith;
    std::function<void(int)> m_addFaith;
    Sequence m_label;
    Sequence m_faith;
};

} // namespace Quenbrook
