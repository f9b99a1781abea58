/*
 * Moves a node along a path that starts at its current world position and runs through the given
 * targets. Starting the tween fixes the point list and turns the running segment lengths into
 * shares of progress ending at 1. Each step then searches those shares for the segment holding the
 * eased progress and blends inside it, so evaluating before the start yields only a default Vec2.
 */
#include "engine/tween/detail/PathTween.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace Quenbrook::TweenDetail {

namespace {
// Gives exactly p1 at u = 0 and p2 at u = 1; p0 and p3 only bend the curve between them.
Vec2 CatmullRom(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float u) {
    const float u2 = u * u;
    const float u3 = u2 * u;
    return (p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) *
           0.5f;
}
} // namespace

PathTween::PathTween(Node& node, std::vector<Vec2> points, float duration, PathType type)
    : TweenCore(duration, &node, node.Life()), m_node(node), m_targets(std::move(points)), m_type(type) {}

void PathTween::Begin() {
    if (!TargetAlive()) {
        return;
    }
    const Vec2 start = m_node.WorldPosition();
    m_points.clear();
    m_points.push_back(start);
    for (Vec2 p : m_targets) {
        // Relative targets all count from the start, not from the point before: from x = 10,
        // offsets 5 and 8 give 15 and 18.
        m_points.push_back(m_bRelative ? start + p : p);
    }
    m_segmentEnds.clear();
    float total = 0.0f;
    for (size_t i = 1; i < m_points.size(); ++i) {
        total += (m_points[i] - m_points[i - 1]).Length();
        m_segmentEnds.push_back(total);
    }
    // Legs of length 100 and 300 end at 0.25 and 1.
    for (size_t i = 0; i < m_segmentEnds.size(); ++i) {
        // Points that all coincide share the time evenly.
        m_segmentEnds[i] = total > 0.0f
                               ? m_segmentEnds[i] / total
                               : static_cast<float>(i + 1) / static_cast<float>(m_segmentEnds.size());
    }
}

Vec2 PathTween::Segment(size_t index, float u) const {
    const Vec2 a = m_points[index];
    const Vec2 b = m_points[index + 1];
    if (m_type == PathType::Linear) {
        return Lerp(a, b, u);
    }
    // The ends are mirrored so that the curve leaves the first point and meets the last one head on.
    const Vec2 before = index > 0 ? m_points[index - 1] : a * 2.0f - b;
    const Vec2 after = index + 2 < m_points.size() ? m_points[index + 2] : b * 2.0f - a;
    return CatmullRom(before, a, b, after, u);
}

Vec2 PathTween::Evaluate(float progress) const {
    if (m_points.empty()) {
        return {};
    }
    if (m_segmentEnds.empty()) {
        return m_points.front();
    }
    progress = std::clamp(progress, 0.0f, 1.0f);
    // Finds the first end not below progress. With ends 0.25 and 1, progress 0.5 lands in segment
    // 1 at u = 0.25 / 0.75, a third of the way.
    const auto it = std::lower_bound(m_segmentEnds.begin(), m_segmentEnds.end(), progress);
    const size_t index = std::min(static_cast<size_t>(it - m_segmentEnds.begin()), m_segmentEnds.size() - 1);
    const float begin = index == 0 ? 0.0f : m_segmentEnds[index - 1];
    const float span = m_segmentEnds[index] - begin;
    // A first segment of no length ends at 0 and is picked at progress 0, where this avoids
    // dividing by zero.
    const float u = span > 0.0f ? (progress - begin) / span : 1.0f;
    return Segment(index, std::clamp(u, 0.0f, 1.0f));
}

void PathTween::Apply(float easedProgress) {
    m_node.SetWorldPosition(Evaluate(easedProgress));
}

} // namespace Quenbrook::TweenDetail
