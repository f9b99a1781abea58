/*
 * Checks the geometry behind filled and rounded shapes by area and by point coverage, without
 * drawing anything. A rounded rectangle outline goes through FillShape, which cuts it down to the
 * filled part, and the resulting polygon is triangulated by ShapeMesh::AddFan. Area shows that the
 * right amount is left, while MeshCovers shows that it is left in the right place.
 */
#include "engine/render/ShapeGeometry.h"

#include <cmath>

#include <gtest/gtest.h>

namespace Quenbrook {
namespace {

// Tells whether a triangle of the mesh contains the point. The point is inside when it lies on the
// same side of the three edges, whichever way the triangle winds; a zero counts for neither side,
// so a point on an edge is covered. An empty mesh covers nothing.
bool MeshCovers(const ShapeMesh& mesh, Vec2 p) {
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        Vec2 a = mesh.points[mesh.indices[i]], b = mesh.points[mesh.indices[i + 1]],
             c = mesh.points[mesh.indices[i + 2]];
        auto side = [](Vec2 u, Vec2 v, Vec2 q) {
            return (v.x - u.x) * (q.y - u.y) - (v.y - u.y) * (q.x - u.x);
        };
        float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
        bool hasNeg = d1 < 0 || d2 < 0 || d3 < 0;
        bool hasPos = d1 > 0 || d2 > 0 || d3 > 0;
        if (!(hasNeg && hasPos)) {
            return true;
        }
    }
    return false;
}

// A fill with one point that must be covered and one that must not, which catches a fill of the
// right area on the wrong side.
struct FillCase {
    FillSpec fill;
    Vec2 inside;
    Vec2 outside;
};

class RenderFill : public ::testing::TestWithParam<FillCase> {};

// A 200 x 100 rectangle: the shown area is the fill amount of the whole (radial sweeps are by
// angle, so the cases keep to whole quadrants), on the side the fill starts from.
TEST_P(RenderFill, ShowsTheAmountFromItsOrigin) {
    const FillCase& c = GetParam();
    Vec2 half{100, 50};
    std::vector<Vec2> outline, polygon;
    RoundedRectOutline(half, 0, 1, outline);
    FillShape(outline, half, c.fill, polygon);
    ShapeMesh mesh;
    mesh.AddFan(polygon);
    EXPECT_NEAR(mesh.Area(), 200 * 100 * c.fill.amount, 1.0f);
    EXPECT_TRUE(MeshCovers(mesh, c.inside));
    EXPECT_FALSE(MeshCovers(mesh, c.outside));
}

// Linear cases bracket the cut: a quarter of the 200 width runs from x -100 to -50, so -60 is
// covered and -40 is not. Likewise 0.3 of the 100 height ends at y -20, between -25 and -15.
INSTANTIATE_TEST_SUITE_P(
    RenderMethods, RenderFill,
    ::testing::Values(FillCase{{FillMethod::Horizontal, 0.25f, false}, {-60, 0}, {-40, 0}},
                      FillCase{{FillMethod::Horizontal, 0.25f, true}, {60, 0}, {40, 0}},
                      FillCase{{FillMethod::Vertical, 0.3f, false}, {0, -25}, {0, -15}},
                      FillCase{{FillMethod::Vertical, 0.3f, true}, {0, 25}, {0, 15}},
                      // Clockwise from twelve o'clock: a quarter is the top-right quadrant.
                      FillCase{{FillMethod::Radial360, 0.25f, false}, {50, 25}, {-50, 25}},
                      FillCase{{FillMethod::Radial360, 0.25f, true}, {-50, 25}, {50, 25}},
                      FillCase{{FillMethod::Radial360, 0.5f, false}, {50, -25}, {-50, -25}},
                      // Past half a turn the sweep is not convex; the top-left stays uncovered.
                      FillCase{{FillMethod::Radial360, 0.75f, false}, {-50, -25}, {-50, 25}},
                      FillCase{{FillMethod::Radial360, 0.75f, true}, {50, -25}, {50, 25}},
                      FillCase{{FillMethod::Radial360, 1.0f, false}, {-50, 25}, {0, 60}}),
    [](const auto& param) { return "Case" + std::to_string(param.index); });

TEST(RenderShapes, NoFillMethodShowsAllAndAnEmptyFillShowsNothing) {
    Vec2 half{100, 50};
    std::vector<Vec2> outline, all, none;
    RoundedRectOutline(half, 0, 1, outline);
    // Without a fill method the amount is ignored, so even 0 leaves the outline untouched.
    FillShape(outline, half, {FillMethod::None, 0.0f, false}, all);
    FillShape(outline, half, {FillMethod::Radial360, 0.0f, false}, none);
    EXPECT_EQ(all, outline);
    EXPECT_TRUE(none.empty());
}

TEST(RenderShapes, RoundedCornersCutTheirAreaAndStayInsideTheRectangle) {
    std::vector<Vec2> outline;
    RoundedRectOutline({100, 50}, 20, CornerSegments(20), outline);
    ShapeMesh mesh;
    mesh.AddFan(outline);
    // Four 20 x 20 corner squares give way to quarter discs, which removes about 343 and leaves
    // 19657. Straight segments cut slightly inside the true arc, hence the relative tolerance.
    float expected = 200 * 100 - (4 - 3.14159265f) * 20 * 20;
    EXPECT_NEAR(mesh.Area(), expected, expected * 0.002f);
    for (Vec2 p : outline) {
        EXPECT_LE(std::fabs(p.x), 100.0f + 1e-3f);
        EXPECT_LE(std::fabs(p.y), 50.0f + 1e-3f);
    }
    // The corner's arc is centred on (80, 30), and (99, 49) is about 26.9 from it, beyond the
    // radius of 20.
    EXPECT_FALSE(MeshCovers(mesh, {99, 49})); // the corner is cut away
    EXPECT_TRUE(MeshCovers(mesh, {99, 0}));

    // A radius beyond the short side becomes a pill, not a bow tie.
    RoundedRectOutline({100, 50}, 500, 8, outline);
    ShapeMesh pill;
    pill.AddFan(outline);
    EXPECT_NEAR(pill.Area(), 100 * 100 + 3.14159265f * 50 * 50, 100.0f);
}

TEST(RenderShapes, ARadialSweepOfACircleCoversItsShareOfTheArea) {
    std::vector<Vec2> circle, polygon;
    RoundedRectOutline({50, 50}, 50, 24, circle);
    ShapeMesh whole;
    whole.AddFan(circle);
    // Amounts on both sides of a half turn are tried, since the swept polygon stops being convex
    // there.
    for (float amount : {0.05f, 0.3f, 0.5f, 0.6f, 0.9f, 0.99f}) {
        for (bool reversed : {false, true}) {
            FillShape(circle, {50, 50}, {FillMethod::Radial360, amount, reversed}, polygon);
            ShapeMesh mesh;
            mesh.AddFan(polygon);
            // Measured against the circle's own mesh instead of the ideal disc, so the flattening
            // of the curve does not count as an error.
            EXPECT_NEAR(mesh.Area(), whole.Area() * amount, whole.Area() * 0.003f) << amount << reversed;
            // Just clockwise of twelve o'clock is always shown; just counter-clockwise only when full.
            EXPECT_EQ(MeshCovers(mesh, {reversed ? -2.0f : 2.0f, 40}), true) << amount;
            // This point is about 2.9 degrees short of a full turn. Even 0.99 stops 3.6 degrees
            // short, so it stays uncovered, while 0.05 already sweeps 18 degrees and reaches the
            // mirrored point above.
            EXPECT_EQ(MeshCovers(mesh, {reversed ? 2.0f : -2.0f, 40}), false) << amount;
        }
    }
}

TEST(RenderShapes, CornerSegmentsGrowWithTheRadiusWithinBounds) {
    // A zero radius still yields two segments, so callers never get a count of 0 from it.
    EXPECT_EQ(CornerSegments(0), 2);
    EXPECT_LT(CornerSegments(8), CornerSegments(80));
    EXPECT_LE(CornerSegments(100000), 48);
}

} // namespace
} // namespace Quenbrook
