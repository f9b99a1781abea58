#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace Quenbrook {
namespace {

const std::vector<Ease> kAllEases = {
    Ease::Linear,     Ease::InSine,    Ease::OutSine,     Ease::InOutSine,  Ease::InQuad,    Ease::OutQuad,
    Ease::InOutQuad,  Ease::InCubic,   Ease::OutCubic,    Ease::InOutCubic, Ease::InQuart,   Ease::OutQuart,
    Ease::InOutQuart, Ease::InBack,    Ease::OutBack,     Ease::InOutBack,  Ease::InElastic, Ease::OutElastic,
    Ease::InBounce,   Ease::OutBounce, Ease::InOutBounce, Ease::InQuint,    Ease::OutQuint,
};

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndHasNoJumps) {
    for (Ease ease : kAllEases) {
        SCOPED_TRACE(static_cast<int>(ease));
        EXPECT_EQ(EvaluateEase(ease, 0.0f), 0.0f);
        EXPECT_EQ(EvaluateEase(ease, 1.0f), 1.0f);
        float previous = 0.0f;
        for (int i = 1; i <= 1000; ++i) {
            float value = EvaluateEase(ease, static_cast<float>(i) / 1000.0f);
            EXPECT_LT(std::fabs(value - previous), 0.05f) << "at " << i;
            previous = value;
        }
    }
}

TEST(Ease, KnownValues) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},          {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InOutCubic, 0.75f, 0.9375f},  {Ease::OutSine, 0.5f, 0.7071068f},
        {Ease::InOutQuart, 0.25f, 0.03125f}, {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBounce, 0.5f, 0.765625f},  {Ease::OutElastic, 0.5f, 1.015625f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-5f)
            << static_cast<int>(c.ease) << " at " << c.t;
    }
}

TEST(Ease, OutMirrorsInAndInOutJoinsTheHalves) {
    struct Family {
        Ease in, out, inOut;
        bool inOutFromIn; // InOutBack uses a stronger overshoot than InBack
    };
    const Family families[] = {
        {Ease::InSine, Ease::OutSine, Ease::InOutSine, true},
        {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, true},
        {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, true},
        {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart, true},
        {Ease::InBack, Ease::OutBack, Ease::InOutBack, false},
        {Ease::InElastic, Ease::OutElastic, Ease::InElastic, false},
        {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce, true},
        {Ease::InQuint, Ease::OutQuint, Ease::OutQuint, false}, // no in-out quintic
    };
    for (const Family& f : families) {
        SCOPED_TRACE(static_cast<int>(f.in));
        for (int i = 1; i < 20; ++i) {
            float t = static_cast<float>(i) / 20.0f;
            EXPECT_NEAR(EvaluateEase(f.out, t), 1.0f - EvaluateEase(f.in, 1.0f - t), 1e-4f);
            if (f.inOutFromIn && t < 0.5f) {
                EXPECT_NEAR(EvaluateEase(f.inOut, t), EvaluateEase(f.in, 2.0f * t) / 2.0f, 1e-4f);
                EXPECT_NEAR(EvaluateEase(f.inOut, 1.0f - t), 1.0f - EvaluateEase(f.in, 2.0f * t) / 2.0f,
                            1e-4f);
            }
        }
    }
}

} // namespace
} // namespace Quenbrook
