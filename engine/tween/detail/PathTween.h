#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/detail/TweenCore.h"

namespace Quenbrook {

class Node;

namespace TweenDetail {

// Moves a node's centre through canvas points, starting where the node is when the tween starts.
// Time is shared among the segments by their straight length, so long legs do not rush.
class PathTween final : public TweenCore {
public:
    PathTween(Node& node, std::vector<Vec2> points, float duration, PathType type);

    // Point on the path for progress in [0, 1]; public for tests of the curve itself.
    Vec2 Evaluate(float progress) const;

protected:
    void Begin() override;
    void Apply(float easedProgress) override;

private:
    Vec2 Segment(size_t index, float u) const;

    Node& m_node;
    std::vector<Vec2> m_targets;
    PathType m_type;
    std::vector<Vec2> m_points;       // start, then every target
    std::vector<float> m_segmentEnds; // cumulative progress at the end of each segment
};

} // namespace TweenDetail
} // namespace Quenbrook
