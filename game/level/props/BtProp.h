#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"
#include "game/foundation/content/PropType.h"
#include "game/foundation/events/EventParams.h"

namespace Quenbrook {

class Node;
class Text;

// One prop button of the level scene's bar. It wears one of three faces: the owned count, the
// diamond price, or the price with the free-video badge when the player can afford neither.
class BtProp : public Component {
public:
    PropType Type() const { return m_type; }
    void SetType(PropType type) { m_type = type; }
    // --- scene references: the scene builder hands them over once
    struct Parts {
        Node* ImgCost = nullptr;
        Text* TextCost = nullptr;
        Node* ImgCount = nullptr;
        Text* TextCount = nullptr;
        Node* AdTipsPart = nullptr;
        Text* DropAdText = nullptr;
        // The burst played on a tap.
        Node* Particle = nullptr;
    };
    // Every part not marked optional is required; a missing one stops the program with its name.
    void SetParts(const Parts& parts);
    const Parts& GetParts() const { return m_parts; }

    // The face the badges show now.
    enum class Face { Count, Price, PriceAndVideo };
    Face CurrentFace() const { return m_face; }

    void InitUI();
    // Listener of the Prop event: every change of a count or of the diamonds redraws the bar.
    void OnPropRefresh(int key, const EventParams& param);
    void OnClickBtProp();

    // The tutorial's step at which the hint button is pointed at, and the step it reports.
    static constexpr int kGuideHintStep = 8;
    static constexpr int kGuideHintDoneStep = 9;
    static constexpr int kSortOrder = 1;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Parts m_parts;
    // What the button is: Hint, Time or Delete.
    PropType m_type = PropType::Hint;
    void PlayParticle();

    Face m_face = Face::Price;
    Sequence m_particle;
};

} // namespace Quenbrook
