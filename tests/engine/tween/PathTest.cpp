#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/tween/TweenFixture.h"

namespace Quenbrook {
namespace {

using TweenPath = TweenFixture;

// Equal legs share the time evenly, so each point is reached at a whole second.
TEST_F(TweenPath, PassesThroughEveryPointInCanvasSpace) {
    Node& parent = scenes.SceneRoot().AddChild("Parent");
    parent.SetLocalPosition({-40, 30});
    parent.SetLocalScale(0.5f);
    Node& diamond = parent.AddChild("Diamond");
    diamond.SetWorldPosition({0, 0});
    Node& straight = scenes.SceneRoot().AddChild("Straight");

    const std::vector<Vec2> points = {{100, 0}, {100, 100}, {0, 100}};
    Tweens::Path(diamond, points, 3.0f).SetEase(Ease::Linear);
    Tweens::Path(straight, points, 3.0f, PathType::Linear).SetEase(Ease::Linear);

    Step(0.5f);
    // The curve swings out before the corner; the straight path does not.
    EXPECT_LT(diamond.WorldPosition().y, -1.0f);
    EXPECT_NEAR(straight.WorldPosition().y, 0.0f, 1e-3f);
    EXPECT_NEAR(straight.WorldPosition().x, 50.0f, 1e-3f);
    for (Vec2 p : points) {
        Step(0.5f, p == points.front() ? 1 : 2);
        EXPECT_NEAR(diamond.WorldPosition().x, p.x, 1e-2f);
        EXPECT_NEAR(diamond.WorldPosition().y, p.y, 1e-2f);
        EXPECT_NEAR(straight.WorldPosition().x, p.x, 1e-2f);
        EXPECT_NEAR(straight.WorldPosition().y, p.y, 1e-2f);
    }
    EXPECT_EQ(runner.ActiveCount(), 0u);
}

TEST_F(TweenPath, StartsWhereTheNodeIsWhenItStartsAndMayBeRelative) {
    Tweens::Path(node, {{0, 100}}, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear);
    Step(0.25f);
    node.SetWorldPosition({0, 50});
    Step(0.25f);
    Step(0.5f);
    EXPECT_NEAR(node.WorldPosition().y, 75.0f, 1e-3f);

    Node& other = scenes.SceneRoot().AddChild("Other");
    other.SetWorldPosition({10, 10});
    Tweens::Path(other, {{10, 0}, {10, 10}}, 1.0f).SetRelative();
    Step(1.0f);
    EXPECT_NEAR(other.WorldPosition().x, 20.0f, 1e-3f);
    EXPECT_NEAR(other.WorldPosition().y, 20.0f, 1e-3f);
}

} // namespace
} // namespace Quenbrook
