#pragma once

#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/BackKey.h"

namespace Quenbrook {

class Image;
class Node;

// The level tutorial's overlay: a mask that darkens the scene, one explanation panel per step
// and a pointing hand. The element a step explains is lifted above the mask by its own board;
// answers and the hint live inside a group (the answer board, the prop bar), so for them the
// whole group is raised and everything in it but the lifted element is dimmed and shielded here.
// While the tutorial shows, the back key does nothing: the lessons have no way out but through.
class GuideManager : public Component, public BackKeyTarget {
public:
    static GuideManager* Instance;

    GuideManager();
    ~GuideManager() override;

    // --- state
    // The tutorial has been shown in this scene.
    bool IsNormalGuide() const { return m_bNormalGuide; }

    // --- scene references: the scene builder hands them over once
    struct Parts {
        // --- scene references (the scene builder fills them)
        Node* Hand = nullptr;
        Node* Normal = nullptr;
        Node* Step1 = nullptr;
        Node* Step2 = nullptr;
        Node* Step3 = nullptr;
        Node* Step4 = nullptr;
        Node* Step6 = nullptr;
        Node* Step8 = nullptr;
        Image* Step5 = nullptr;
        Image* Step7 = nullptr;
    };
    // Every part not marked optional is required; a missing one stops the program with its name.
    void SetParts(const Parts& parts);
    const Parts& GetParts() const { return m_parts; }

    // --- operations
    // Starts where the player left off: step 1 before the first level was through, step 7 for
    // the hint lesson, nothing once the tutorial is over.
    void ShowNormal();
    void ShowNormalStep(int step);
    void HideSelf();
    // The fingertip at position; a turned hand (degrees, counter-clockwise) points sideways.
    void ShowHand(Vec2 position, bool isFlipX, float degrees = 0.0f);
    void HideHand();
    void HideNormal();
    void HideNormalSteps();
    void OnClickBackground();
    // Points at the lifted right answer; the answer board calls it when it lifts one.
    void PointAt(Node& target);

    static constexpr int kMaskSortOrder = 15;
    static constexpr int kLiftedGroupSortOrder = 20;
    static constexpr int kShieldSortOrder = 19;
    static constexpr int kHandSortOrder = 25;
    static constexpr float kDimmedAlpha = 0.3f;
    static constexpr float kStep7Wait = 0.5f;
    static constexpr float kStep7Grow = 0.5f;
    static constexpr float kStep7Scale = 3.0f;
    static constexpr float kStep7Fade = 0.5f;
    // From the fingertip (at the top left of the hand picture) to the picture's centre.
    static constexpr Vec2 kHandOffset{24.0f, -53.0f};
    // Where the fingertip rests on a target: beside an answer's centred text, and just left of
    // the hint button's icon, the hand turned to point right from beside the button so that it
    // leaves the caption, the count and the answers above free, its tapping included.
    static constexpr Vec2 kAnswerTouch{180.0f, -15.0f};
    static constexpr Vec2 kHintTouch{-54.0f, 30.0f};
    static constexpr float kHintHandTurn = -90.0f;

private:
    bool m_bNormalGuide = false;
    Parts m_parts;
    void PlayStep7();
    // Raises target's group above the mask and dims the rest of the group; undone by DropGroup.
    void LiftGroupOf(Node& target);
    void DropGroup();

    Sequence m_step7;
    Sequence m_handBounce;
    Node* m_liftedGroup = nullptr;
    Node* m_shield = nullptr;
    int m_groupSortOrder = 0;
    std::vector<std::pair<Node*, float>> m_dimmed;
};

} // namespace Quenbrook
