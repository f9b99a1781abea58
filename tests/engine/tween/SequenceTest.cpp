#include "engine/tween/Sequence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/engine/tween/TweenFixture.h"

namespace Quenbrook {
namespace {

using SequenceTimeline = TweenFixture;

TEST_F(SequenceTimeline, DialogPopInEndsOnTheFrameItsTimeIsReached) {
    constexpr float kFrame = 1.0f / 60.0f;
    int calls = 0;
    Sequence seq = Tweens::NewSequence();
    seq.Append(Tweens::Scale(node, 0.0f, 0.12f))
        .Append(Tweens::Scale(node, 1.01f, 0.24f).SetEase(Ease::InOutCubic))
        .Append(Tweens::Scale(node, 0.98f, 0.15f))
        .Append(Tweens::Scale(node, 1.0f, 0.12f))
        .AppendCallback([&] { ++calls; });
    EXPECT_NEAR(seq.Duration(), 0.63f, 1e-5f);
    EXPECT_EQ(runner.ActiveCount(), 1u); // the steps belong to the sequence

    float peak = 0.0f;
    float dip = 2.0f;
    for (int frame = 1; frame <= 37; ++frame) { // 37 frames make 0.617 s
        Step(kFrame);
        float scale = node.LocalScale().x;
        peak = std::max(peak, scale);
        if (frame > 24) {
            dip = std::min(dip, scale);
        }
        if (frame == 7) {
            EXPECT_LT(scale, 0.01f); // shrinking from 1 to 0
        }
    }
    EXPECT_EQ(calls, 0);
    // Each step starts from where the one before left the scale.
    EXPECT_GT(peak, 1.005f);
    EXPECT_LE(peak, 1.01f + 1e-5f);
    EXPECT_NEAR(dip, 0.98f, 0.004f);

    Step(kFrame); // 0.633 s
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node.LocalScale().x, 1.0f);
    EXPECT_FALSE(seq.IsActive());
    Step(kFrame, 60);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(runner.ActiveCount(), 0u);
}

TEST_F(SequenceTimeline, LeftoverTimeCarriesIntoTheNextStep) {
    float xAtCallback = -1;
    Tweens::NewSequence()
        .Append(Tweens::LocalMoveX(node, 100, 0.24f).SetEase(Ease::Linear))
        .AppendCallback([&] { xAtCallback = node.LocalPosition().x; })
        .Append(Tweens::LocalMoveX(node, 250, 0.15f).SetEase(Ease::Linear));
    Step(0.3f);
    EXPECT_NEAR(node.LocalPosition().x, 160.0f, 1e-3f); // 0.06 s into the 0.15 s step
    EXPECT_EQ(xAtCallback, 100.0f);                     // the callback saw the scene as at its time
}

TEST_F(SequenceTimeline, AppendJoinInsertAndCallbacksInTimeOrder) {
    std::vector<std::string> ran;
    float xAtB = -1;
    Sequence seq = Tweens::NewSequence();
    seq.Append(Tweens::LocalMoveX(node, 100, 1.0f).SetEase(Ease::Linear))
        .Join(Tweens::LocalMoveY(node, 100, 0.5f).SetEase(Ease::Linear))
        .Insert(0.25f, Tweens::Rotate(node, 90, 0.5f).SetEase(Ease::Linear))
        .InsertCallback(0.9f,
                        [&] {
                            ran.push_back("b");
                            xAtB = node.LocalPosition().x;
                        })
        .InsertCallback(0.3f, [&] { ran.push_back("a"); })
        .AppendInterval(0.5f)
        .AppendCallback([&] { ran.push_back("end"); })
        .OnComplete([&] { ran.push_back("complete"); });
    EXPECT_NEAR(seq.Duration(), 1.5f, 1e-6f);

    Step(0.2f);
    EXPECT_NEAR(node.LocalPosition().x, 20, 1e-3f);
    EXPECT_NEAR(node.LocalPosition().y, 40, 1e-3f);
    EXPECT_EQ(node.LocalRotation(), 0.0f);
    Step(0.3f);
    EXPECT_NEAR(node.LocalRotation(), 45, 1e-3f);

    Step(0.7f); // one long frame crosses both callbacks
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
    EXPECT_NEAR(xAtB, 90, 1e-3f);
    EXPECT_EQ(node.LocalPosition(), (Vec2{100, 100}));
    EXPECT_EQ(node.LocalRotation(), 90.0f);

    Step(0.3f);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "end", "complete"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTimeline, LoopsReplayFromTheStartOrBounceBack) {
    Node& other = scenes.SceneRoot().AddChild("Other");
    int atStart = 0, atEnd = 0, bounces = 0;
    Tweens::NewSequence()
        .InsertCallback(0, [&] { ++atStart; })
        .Append(Tweens::LocalMoveX(node, 100, 1.0f).SetEase(Ease::Linear))
        .AppendCallback([&] { ++atEnd; })
        .SetLoops(3);
    Tweens::NewSequence()
        .Append(Tweens::LocalMoveX(other, 100, 1.0f).SetEase(Ease::Linear))
        .AppendCallback([&] { ++bounces; })
        .SetLoops(2, LoopType::Yoyo);

    Step(0.25f);
    EXPECT_EQ(atStart, 1);
    Step(1.25f);
    EXPECT_NEAR(node.LocalPosition().x, 50, 1e-3f);  // second pass, from the start again
    EXPECT_NEAR(other.LocalPosition().x, 50, 1e-3f); // on its way back
    EXPECT_EQ(atStart, 2);
    EXPECT_EQ(atEnd, 1);
    EXPECT_EQ(bounces, 1); // the turning point is reached once
    Step(0.5f);
    EXPECT_EQ(other.LocalPosition().x, 0.0f);
    EXPECT_EQ(bounces, 1);
    EXPECT_EQ(atEnd, 2); // the end of a pass is reached in the frame that lands on it
    EXPECT_EQ(atStart, 2);
    Step(0.75f);
    EXPECT_EQ(atStart, 3);
    Step(0.25f);
    EXPECT_EQ(atEnd, 3);
    EXPECT_EQ(runner.ActiveCount(), 0u);
}

TEST_F(SequenceTimeline, DiesWithItsLinkWhileAPartWhoseNodeDiesOnlyStops) {
    Node& a = scenes.SceneRoot().AddChild("A");
    Node& owner = scenes.SceneRoot().AddChild("Owner");
    int ends = 0, linkedCalls = 0;
    Tweens::NewSequence()
        .Append(Tweens::LocalMoveX(a, 100, 1.0f).SetEase(Ease::Linear))
        .Join(Tweens::LocalMoveX(node, 100, 1.0f).SetEase(Ease::Linear))
        .AppendCallback([&] { ++ends; });
    Sequence linked = Tweens::NewSequence()
                          .SetLink(owner)
                          .Append(Tweens::LocalMoveY(node, 100, 1.0f))
                          .AppendCallback([&] { ++linkedCalls; })
                          .OnComplete([&] { ++linkedCalls; });
    Step(0.5f);
    a.Destroy();
    owner.Destroy();
    float yWhenOwnerDied = node.LocalPosition().y;
    Step(0.25f);
    scenes.EndOfFrame(); // both are freed
    Step(0.5f);
    EXPECT_EQ(node.LocalPosition().x, 100.0f);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(linked.IsActive());
    EXPECT_EQ(node.LocalPosition().y, yWhenOwnerDied);
    EXPECT_EQ(linkedCalls, 0);
}

TEST_F(SequenceTimeline, KillCompleteJumpsToTheEndWithoutTheCallbacksOnTheWay) {
    std::vector<std::string> ran;
    Sequence seq = Tweens::NewSequence();
    seq.Append(Tweens::LocalMoveX(node, 100, 1.0f))
        .AppendCallback([&] { ran.push_back("middle"); })
        .Append(Tweens::Scale(node, 3.0f, 1.0f))
        .OnComplete([&] { ran.push_back("complete"); });
    Sequence stopped = Tweens::NewSequence()
                           .Append(Tweens::LocalMoveY(node, 100, 1.0f).SetEase(Ease::Linear))
                           .OnComplete([&] { ran.push_back("stopped"); });
    Step(0.5f);
    seq.Kill(true);
    stopped.Kill();
    EXPECT_EQ(node.LocalPosition().x, 100.0f);
    EXPECT_EQ(node.LocalScale().x, 3.0f);
    EXPECT_EQ(ran, std::vector<std::string>{"complete"});
    Step(1.0f, 2);
    EXPECT_NEAR(node.LocalPosition().y, 50.0f, 1e-3f);
    EXPECT_EQ(ran, std::vector<std::string>{"complete"});
}

TEST_F(SequenceTimeline, ACallbackMayKillItsSequenceOrStartNewTweens) {
    std::vector<std::string> ran;
    Sequence seq = Tweens::NewSequence();
    Tween spawned;
    seq.InsertCallback(0.1f, [&] { ran.push_back("a"); })
        .InsertCallback(0.2f,
                        [&] {
                            ran.push_back("b");
                            spawned = Tweens::LocalMoveX(node, 100, 0.5f);
                            seq.Kill();
                        })
        .InsertCallback(0.3f, [&] { ran.push_back("never"); })
        .Append(Tweens::Scale(node, 2.0f, 1.0f));
    Step(1.0f);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(node.LocalPosition().x, 0.0f); // made during the update: first moved by the next
    float scale = node.LocalScale().x;
    Step(0.5f);
    EXPECT_EQ(node.LocalPosition().x, 100.0f);
    EXPECT_EQ(node.LocalScale().x, scale);
}

TEST_F(SequenceTimeline, PlacedPartsRunOnlyOnTheSequenceClockAndOnlyBeforeItStarts) {
    std::vector<std::string> lines;
    int sink = Log::AddSink([&](const std::string& line) { lines.push_back(line); });

    Sequence inner = Tweens::NewSequence().Append(Tweens::LocalMoveX(node, 100, 0.5f).SetEase(Ease::Linear));
    Sequence outer = Tweens::NewSequence();
    outer.Append(inner)
        .Append(Tweens::LocalMoveY(node, 100, 0.5f).SetEase(Ease::Linear))
        .PrependInterval(1.0f);
    EXPECT_NEAR(outer.Duration(), 2.0f, 1e-6f);
    EXPECT_EQ(runner.ActiveCount(), 1u);

    Step(0.75f);
    EXPECT_EQ(node.LocalPosition(), (Vec2{0, 0})); // the runner does not drive them on its own
    Step(0.5f);
    EXPECT_NEAR(node.LocalPosition().x, 50, 1e-3f);

    lines.clear();
    Tween late = Tweens::Rotate(node, 90, 0.1f);
    outer.Append(late); // refused: the sequence has started
    Step(0.1f);
    Tweens::NewSequence().Append(late); // refused: the tween has started
    EXPECT_EQ(lines.size(), 2u);
    EXPECT_EQ(node.LocalRotation(), 90.0f);
    Log::RemoveSink(sink);

    Step(0.4f);
    EXPECT_EQ(node.LocalPosition().x, 100.0f);
    EXPECT_NEAR(node.LocalPosition().y, 50, 1e-3f);
    EXPECT_TRUE(outer.IsActive());
    EXPECT_TRUE(inner.IsActive());
    outer.Kill();
    EXPECT_FALSE(inner.IsActive());
}

} // namespace
} // namespace Quenbrook
