#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Image.h"

namespace Quenbrook {

// Triangles in a node's local space (origin at the centre of its rectangle, y up).
struct ShapeMesh {
    std::vector<Vec2> points;
    std::vector<int> indices;

    void Clear() {
        points.clear();
        indices.clear();
    }
    // Adds a polygon as a fan from its first point: right for convex polygons and for those
    // whose every point can be seen from the first (a radial fill's centre).
    void AddFan(const std::vector<Vec2>& polygon);
    float Area() const;
};

struct FillSpec {
    FillMethod method = FillMethod::None;
    float amount = 1.0f;
    bool reversed = false;
};

// Segments per quarter circle that keep a corner of this radius (in output pixels) within a
// quarter pixel of a true arc.
int CornerSegments(float radiusPixels);

// The outline, counter-clockwise, of a rectangle centred on the origin with half extents `half`
// and corners rounded by `radius` (clamped to what fits).
void RoundedRectOutline(Vec2 half, float radius, int segmentsPerCorner, std::vector<Vec2>& out);

// The part of a convex outline around the origin that a fill shows, measured against the
// rectangle of half extents `half`: horizontal from the left edge (reversed: the right),
// vertical from the bottom (reversed: the top), radial as a clockwise sweep from twelve o'clock
// (reversed: counter-clockwise). The result is one polygon to be drawn as a fan (a radial one
// starts at the centre); empty when nothing shows.
void FillShape(const std::vector<Vec2>& outline, Vec2 half, const FillSpec& fill, std::vector<Vec2>& out);

// Keeps the part of a convex polygon where dot(normal, p) <= limit.
void ClipHalfPlane(const std::vector<Vec2>& polygon, Vec2 normal, float limit, std::vector<Vec2>& out);

} // namespace Quenbrook
