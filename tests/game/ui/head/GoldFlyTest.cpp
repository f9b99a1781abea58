/*
 * Checks the flight of the diamonds frame by frame: path, pace, landing times, the end action and
 * what a second launch does to a flight under way. The fixture adds a GoldFly of its own to the
 * canvas and restarts the clock with each Fly, so times count from the launch. Diamonds land one
 * after another from 0.40 s to 0.85 s; the last landing ends the flight, and the diamonds are put
 * back about 0.1 s later.
 */
#include "game/ui/head/GoldFly.h"

#include <algorithm>
#include <limits>

#include "tests/game/ui/head/HeadFixture.h"

namespace Quenbrook {
namespace {

using HeadTest::ExpectNear;
using HeadTest::kStep;

struct GoldFlyFixture : HeadTest::HeadFixture {
    GoldFly* fly = nullptr;
    int ended = 0;
    const Vec2 start{-100.0f, -200.0f};
    const Vec2 end{-300.0f, 560.0f};

    void SetUp() override {
        // Must come first: it loads the scene that sets canvas, which the next line needs.
        HeadFixture::SetUp();
        fly = &HeadUi::BuildGoldFly(*canvas, "TestFly");
    }
    void Fly() {
        fly->InitFlyGoldShow(start, end, [this] { ++ended; });
        Restart();
    }
};

// Each diamond's control point as a share of the span, and its flight time.
struct CurveCase {
    float shareX;
    float shareY;
    float duration;
};
// Flight times rise by 0.05 s per diamond. A negative shareX puts the control point on the far
// side of the start, away from the target. With the span (-200, 760), entry 2 gives (-100 + 50,
// -200 + 228) = (-50, 28).
constexpr CurveCase kExpectedCurves[GoldFly::kGoldCount] = {
    {0.4f, 0.4f, 0.40f},    {0.3f, 0.3f, 0.45f},   {-0.25f, 0.3f, 0.50f}, {0.05f, 0.05f, 0.55f},
    {-0.15f, 0.25f, 0.60f}, {0.1f, 0.1f, 0.65f},   {0.2f, 0.2f, 0.70f},   {-0.15f, 0.25f, 0.75f},
    {0.25f, 0.25f, 0.80f},  {-0.05f, 0.4f, 0.85f},
};

TEST_F(GoldFlyFixture, EachDiamondCurvesThroughItsControlPointAndLandsAtItsTime) {
    const Vec2 span = end - start;
    for (int k = 0; k < GoldFly::kGoldCount; ++k) {
        SCOPED_TRACE(k);
        const CurveCase& c = kExpectedCurves[k];
        const Vec2 control = start + Vec2{c.shareX * span.x, c.shareY * span.y};
        ExpectNear(GoldFly::ControlPoint(k, start, end), control, 0.01f);

        Fly();
        Node& gold = *fly->GetParts().Golds[static_cast<size_t>(k)];
        EXPECT_TRUE(gold.ActiveSelf());
        float nearest = std::numeric_limits<float>::max();
        // Stops about 0.02 s short of the landing, using the same half-frame margin as RunTo so
        // that rounding in elapsed cannot add a frame.
        while (elapsed + kStep * 0.5f < c.duration - 0.02f) {
            Step(kStep);
            nearest = std::min(nearest, (gold.WorldPosition() - control).Length());
        }
        // The path goes through the control point itself. A quadratic Bezier curve is only pulled
        // towards it and would miss those off the straight line by far more than 6 units.
        EXPECT_LT(nearest, 6.0f);
        EXPECT_GT((gold.WorldPosition() - end).Length(), 5.0f) << "landed early";
        RunTo(c.duration + 0.02f);
        ExpectNear(gold.WorldPosition(), end, 0.01f);
        EXPECT_FLOAT_EQ(gold.LocalScale().x, 1.0f);
        // Lets the whole flight finish and clear away, so the next diamond's launch does not cut
        // into this one.
        RunTo(1.0f);
    }
}

TEST_F(GoldFlyFixture, DiamondsMoveAndGrowAtAnEvenPace) {
    Fly();
    // The last diamond takes 0.85 s, so 0.425 s is exactly half of its flight.
    Node& slowest = *fly->GetParts().Golds[9];
    RunTo(0.425f);
    // Half of the way from the start scale to 1: linear timing, not eased.
    EXPECT_NEAR(slowest.LocalScale().x, GoldFly::kStartScale + (1.0f - GoldFly::kStartScale) * 0.5f, 0.01f);
}

TEST_F(GoldFlyFixture, GlowsFromTheFirstArrivalsAndEndsOnceWithTheSoundAt085) {
    ShowHead();
    Fly();
    RunTo(0.39f);
    EXPECT_FALSE(head->IsGlowing());
    RunTo(0.41f);
    EXPECT_TRUE(head->IsGlowing());

    RunTo(0.84f);
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(device->TakeEffects().empty());
    RunTo(0.86f);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(head->IsGlowing());
    EXPECT_EQ(device->TakeEffects(), std::vector<std::string>{"Diamond"});

    RunTo(0.94f);
    EXPECT_TRUE(fly->GetParts().Golds[0]->ActiveSelf());
    RunTo(0.96f);
    // Clearing away also resets place and scale, leaving the diamonds at the start of the path,
    // ready for another flight.
    for (Node* gold : fly->GetParts().Golds) {
        EXPECT_FALSE(gold->ActiveSelf());
        ExpectNear(gold->WorldPosition(), start, 0.01f);
        EXPECT_FLOAT_EQ(gold->LocalScale().x, GoldFly::kStartScale);
    }
    RunTo(3.0f);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(device->TakeEffects().empty());
}

// Launching over a running flight ends the old one inside the same call: its action runs at once,
// before the new flight begins, so a caller waiting on it is never left hanging.
TEST_F(GoldFlyFixture, ANewFlightReplacesTheOneUnderWayWithoutLosingItsEndAction) {
    Fly();
    RunTo(0.3f);
    int second = 0;
    fly->InitFlyGoldShow(end, start, [&] { ++second; });
    EXPECT_EQ(ended, 1);
    Restart();
    for (Node* gold : fly->GetParts().Golds) {
        ExpectNear(gold->WorldPosition(), end, 0.01f);
    }
    RunTo(0.84f);
    EXPECT_EQ(second, 0);
    RunTo(0.86f);
    EXPECT_EQ(second, 1);
    ExpectNear(fly->GetParts().Golds[9]->WorldPosition(), start, 0.01f);
    // A flight that has landed but not yet cleared away is not landed again.
    fly->InitFlyGoldShow(start, end, {});
    EXPECT_EQ(second, 1);
    // One sound came from the replaced flight and one from the second landing. The third launch
    // has added none, since no frame has run since.
    EXPECT_EQ(device->TakeEffects(), (std::vector<std::string>{"Diamond", "Diamond"}));
    RunTo(3.0f);
    EXPECT_EQ(ended, 1);
}

} // namespace
} // namespace Quenbrook
