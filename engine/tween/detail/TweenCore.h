#pragma once

#include "engine/tween/Ease.h"
#include "engine/tween/detail/Animation.h"

namespace Quenbrook::TweenDetail {

// One eased change of one value over a duration. Subclasses take their start values in
// Begin and write eased progress in Apply; neither is called once the target has died.
class TweenCore : public Animation {
public:
    float BodyDuration() const override { return m_duration; }
    const Node* TargetNode() const override { return m_pTargetNode; }

    Ease m_ease = Ease::OutQuad;
    bool m_bRelative = false;

protected:
    // A null target node with an empty token is a tween that writes to nothing of the scene.
    TweenCore(float duration, const Node* targetNode, LifeToken targetLife)
        : m_duration(duration > 0.0f ? duration : 0.0f), m_pTargetNode(targetNode),
          m_targetLife(std::move(targetLife)), m_bHasTarget(HasOwner(m_targetLife)) {}

    bool TargetAlive() const override { return !m_bHasTarget || !m_targetLife.expired(); }
    void Render(float bodyPosition, bool /*runCallbacks*/) override {
        if (!TargetAlive()) {
            return;
        }
        Apply(EvaluateEase(m_ease, m_duration > 0.0f ? bodyPosition / m_duration : 1.0f));
    }
    virtual void Apply(float easedProgress) = 0;

private:
    float m_duration;
    const Node* m_pTargetNode;
    LifeToken m_targetLife;
    bool m_bHasTarget;
};

} // namespace Quenbrook::TweenDetail
