#pragma once

#include <array>
#include <functional>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"

namespace Quenbrook {

class Node;

// Ten diamonds flying on their own curves from where diamonds were won to where they are
// counted; the head's icon glows while they arrive.
class GoldFly : public Component {
public:
    static constexpr int kGoldCount = 10;

    // One diamond's curve: its control point as a share of the flight's span along each axis,
    // and how long it takes.
    struct Curve {
        float ShareX;
        float ShareY;
        float Duration;
    };
    // Staggered durations make the diamonds arrive one after another rather than in a clump.
    static constexpr std::array<Curve, kGoldCount> kCurves = {{
        {0.4f, 0.4f, 0.40f},
        {0.3f, 0.3f, 0.45f},
        {-0.25f, 0.3f, 0.50f},
        {0.05f, 0.05f, 0.55f},
        {-0.15f, 0.25f, 0.60f},
        {0.1f, 0.1f, 0.65f},
        {0.2f, 0.2f, 0.70f},
        {-0.15f, 0.25f, 0.75f},
        {0.25f, 0.25f, 0.80f},
        {-0.05f, 0.4f, 0.85f},
    }};
    static constexpr float kGlowAt = 0.4f;
    static constexpr float kEndAt = 0.85f;
    static constexpr float kResetAt = 0.95f;
    // The diamonds leave small and reach full size as they land.
    static constexpr float kStartScale = 0.5f;

    // The scene objects the builder hands over; every diamond is required.
    struct Parts {
        // "Gold0" to "Gold9".
        std::array<Node*, kGoldCount> Golds{};
    };

    void SetParts(const Parts& parts);
    const Parts& GetParts() const { return m_parts; }

    // The canvas point diamond k's curve passes through on its way from start to end.
    static Vec2 ControlPoint(int k, Vec2 startPos, Vec2 endPos);

    // Flies the ten diamonds from start to end (canvas points). endEvent runs once, when the
    // last diamond lands. A flight started while another is under way replaces it, and the
    // replaced flight's end action runs at once so that what it pays for is never lost.
    void InitFlyGoldShow(Vec2 startPos, Vec2 endPos, std::function<void()> endEvent);
    bool IsFlying() const { return m_flight.IsActive(); }

private:
    void Land();
    void ResetGolds();

    Parts m_parts;
    Sequence m_flight;
    std::function<void()> m_endEvent;
    bool m_bLandPending = false;
};

} // namespace Quenbrook
