#pragma once

#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"
#include "game/faith/FaithTypes.h"

namespace Quenbrook {

class Image;
class Random;
class Text;

// One bubble of the day's faith floating round the tree. It bobs 10 units down and back (2 s each
// way) whenever it is shown; a tap takes it: its slot is emptied into the tree's total and the
// panel flies its faith into the tree.
class FaithObject : public Component {
public:
    struct Parts {
        Image* FaithImage = nullptr;
        Text* NumberText = nullptr;
        Text* FaithText = nullptr;
    };
    // Told with the bubble's faith, type and canvas position once its faith is collected.
    using Collected = std::function<void(int faith, FaithType type, Vec2 canvasPosition)>;

    void SetParts(const Parts& parts, Collected collected);
    void Show(int num, FaithType faithType);
    void Hide();
    void OnClick();
    // Pauses the bob and puts the bubble back at rest, or lets it go on.
    void PlayShowEffect(bool bPaused);
    int FaithNumber() const { return _faithNumber; }
    FaithType GetFaithType() const { return _faithType; }

    static constexpr float kFloatDepth = 10.0f;
    static constexpr float kFloatHalfPeriod = 2.0f;

    void Awake() override;
    void OnEnable() override;

private:
    Parts m_parts;
    Collected m_collected;
    int _faithNumber = 0;
    FaithType _faithType = FaithType::Level;
    Sequence m_floatSequence;
    Vec2 m_localPosition;
};

// One of the four bubble layouts: a bubble for each slot of the day's list, and the glow spots on
// the tree where flying faith lands.
class FaithObjectPanel : public Component {
public:
    void SetParts(std::vector<FaithObject*> bubbles, std::vector<Node*> targets);
    // Shows the day's slots: slot i's bubble carries its faith, Task from popNumFaith on, Level
    // before; empty slots and slots past the list hide their bubble.
    void Show(const std::vector<int>& slots, int popNumFaith, Random& random);
    void Hide();
    // The glow spot flying faith lands on at this tree level.
    Node* GetTarget(int treeLevel, Random& random);
    const std::vector<FaithObject*>& FaithObjectList() const { return m_bubbles; }

private:
    std::vector<FaithObject*> m_bubbles;
    std::vector<Node*> m_targets;
    int m_targetIdx = 0;
};

} // namespace Quenbrook
