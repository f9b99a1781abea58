#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "tests/engine/tween/TweenFixture.h"

namespace Quenbrook {
namespace {

using TweenBasics = TweenFixture;

TEST_F(TweenBasics, EachFactoryWritesItsPropertyAndLeavesTheEndValue) {
    Node& parent = scenes.SceneRoot().AddChild("Parent");
    parent.SetLocalPosition({50, 50});
    parent.SetLocalScale(2.0f);
    Node& child = parent.AddChild("Child");
    Image& image = node.AddComponent<Image>();
    image.SetFillAmount(0.0f);

    Tweens::Move(child, {250, -150}, 0.5f);
    Tweens::LocalMoveY(node, 40, 0.5f);
    Tweens::LocalMoveX(node, 30, 0.5f);
    Tweens::Scale(node, Vec2{2, 3}, 0.5f);
    Tweens::Rotate(node, 90, 0.5f);
    Tweens::Fade(node, 0.25f, 0.5f);
    Tweens::Fade(image, 0.5f, 0.5f);
    Tweens::Fill(image, 0.75f, 0.5f);
    Tweens::Colour(image, Color{1, 0, 0, 0.5f}, 0.5f).SetDelay(0.5f); // after the fade, keeps its alpha
    EXPECT_EQ(runner.ActiveCount(), 9u);

    Step(0.25f);
    EXPECT_GT(node.LocalPosition().x, 0.0f);
    EXPECT_LT(node.LocalPosition().x, 30.0f);
    Step(0.25f, 3);

    EXPECT_NEAR(child.WorldPosition().x, 250, 1e-3f);
    EXPECT_NEAR(child.WorldPosition().y, -150, 1e-3f);
    EXPECT_EQ(node.LocalPosition(), (Vec2{30, 40}));
    EXPECT_EQ(node.LocalScale(), (Vec2{2, 3}));
    EXPECT_EQ(node.LocalRotation(), 90.0f);
    EXPECT_EQ(node.Alpha(), 0.25f);
    EXPECT_EQ(image.FillAmount(), 0.75f);
    EXPECT_EQ(image.GetColor(), (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(runner.ActiveCount(), 0u);
}

TEST_F(TweenBasics, StartsFromWhatTheTargetShowsWhenTheDelayEnds) {
    node.SetLocalScale(1.0f);
    bool completed = false;
    Tween t = Tweens::Scale(node, 2.0f, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear).OnComplete([&] {
        completed = true;
    });
    Step(0.25f);
    EXPECT_EQ(node.LocalScale().x, 1.0f);
    EXPECT_EQ(t.Elapsed(), 0.0f);
    node.SetLocalScale(1.5f); // someone else moves it before the tween begins

    Step(0.25f);
    Step(0.5f);
    EXPECT_NEAR(node.LocalScale().x, 1.75f, 1e-5f);
    EXPECT_NEAR(t.Elapsed(), 0.5f, 1e-5f);
    EXPECT_FALSE(completed);
    Step(0.5f);
    EXPECT_TRUE(completed);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenBasics, RelativeTargetsAreOffsetsFromTheStart) {
    node.SetLocalPosition({10, 10});
    node.SetLocalRotation(30);
    Tweens::LocalMove(node, {5, -5}, 0.2f).SetRelative();
    Tweens::Rotate(node, 360, 0.2f).SetRelative();
    Step(0.2f);
    EXPECT_EQ(node.LocalPosition(), (Vec2{15, 5}));
    EXPECT_EQ(node.LocalRotation(), 390.0f);
}

TEST_F(TweenBasics, LoopsRestartOrYoyoAndCompleteOnlyAtTheLastOne) {
    Node& other = scenes.SceneRoot().AddChild("Other");
    int completions = 0;
    Tweens::LocalMoveX(node, 100, 1.0f).SetEase(Ease::Linear).SetLoops(3, LoopType::Yoyo).OnComplete([&] {
        ++completions;
    });
    Tween endless = Tweens::LocalMoveX(other, 100, 1.0f).SetEase(Ease::Linear).SetLoops(-1);

    struct Expect {
        float yoyo, restart;
    };
    const Expect expected[] = {{25, 25}, {50, 50}, {75, 75}, {100, 100}, // first loop
                               {75, 25}, {50, 50}, {25, 75}, {0, 100},   // second, yoyo going back
                               {25, 25}, {50, 50}, {75, 75}, {100, 100}};
    for (const Expect& e : expected) {
        EXPECT_EQ(completions, 0);
        Step(0.25f);
        EXPECT_NEAR(node.LocalPosition().x, e.yoyo, 1e-3f);
        EXPECT_NEAR(other.LocalPosition().x, e.restart, 1e-3f);
    }
    EXPECT_EQ(completions, 1);
    Step(0.25f, 4401); // long enough for the endless one to fold its time back
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(node.LocalPosition().x, 100.0f);
    EXPECT_TRUE(endless.IsActive());
    EXPECT_NEAR(other.LocalPosition().x, 25.0f, 1e-3f);
}

TEST_F(TweenBasics, KillStopsWhereItIsAndKillCompleteJumpsToTheEnd) {
    Node& other = scenes.SceneRoot().AddChild("Other");
    std::vector<std::string> done;
    Tween a =
        Tweens::LocalMoveX(node, 100, 1.0f).SetEase(Ease::Linear).OnComplete([&] { done.push_back("a"); });
    Tween b = Tweens::LocalMoveX(other, 100, 1.0f).SetDelay(5).OnComplete([&] { done.push_back("b"); });
    Step(0.5f);
    a.Kill();
    b.Kill(true); // still in its delay: starts and ends at once
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
    EXPECT_EQ(other.LocalPosition().x, 100.0f);
    Step(1.0f, 3);
    EXPECT_EQ(node.LocalPosition().x, 50.0f);
    EXPECT_EQ(done, std::vector<std::string>{"b"});
    b.Complete(); // a second time does nothing
    EXPECT_EQ(done, std::vector<std::string>{"b"});
    EXPECT_EQ(runner.ActiveCount(), 0u);
}

TEST_F(TweenBasics, RunnerKillsEverythingOnANodeAndNothingElse) {
    Node& other = scenes.SceneRoot().AddChild("Other");
    Image& image = node.AddComponent<Image>();
    int completions = 0;
    Tweens::Scale(node, 2.0f, 1.0f).OnComplete([&] { ++completions; });
    Tweens::Fade(image, 0.0f, 1.0f).OnComplete([&] { ++completions; });
    Tween elsewhere = Tweens::Scale(other, 2.0f, 1.0f);
    Step(0.1f);

    runner.Kill(node, true);
    EXPECT_EQ(node.LocalScale().x, 2.0f);
    EXPECT_EQ(image.GetColor().a, 0.0f);
    EXPECT_EQ(completions, 2);
    EXPECT_TRUE(elsewhere.IsActive());
    EXPECT_EQ(runner.ActiveCount(), 1u);

    Tweens::Scale(node, 5.0f, 1.0f);
    runner.KillAll();
    Step(0.5f);
    EXPECT_EQ(node.LocalScale().x, 2.0f);
    EXPECT_FALSE(elsewhere.IsActive());
}

TEST_F(TweenBasics, PauseHoldsItAndPlayGoesOn) {
    Tween t = Tweens::LocalMoveX(node, 100, 1.0f).SetEase(Ease::Linear);
    Step(0.25f);
    t.Pause();
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    Step(0.25f, 4);
    EXPECT_NEAR(node.LocalPosition().x, 25, 1e-3f);
    t.Play();
    Step(0.25f);
    EXPECT_NEAR(node.LocalPosition().x, 50, 1e-3f);
}

// A tween never touches its node once the node is gone, and says nothing about it.
TEST_F(TweenBasics, DiesWithItsNode) {
    Node& owner = scenes.SceneRoot().AddChild("Owner");
    Image& image = node.AddComponent<Image>();
    int calls = 0;
    float value = 0;
    Tween scale = Tweens::Scale(node, 2.0f, 1.0f).OnComplete([&] { ++calls; }).OnUpdate([&] { ++calls; });
    Tween fade = Tweens::Fade(image, 0.0f, 1.0f).OnComplete([&] { ++calls; });
    Tween linked = Tweens::Float([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f)
                       .SetLink(owner)
                       .OnComplete([&] { ++calls; });
    Tween owned = Tweens::Float([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f, owner.Life());

    Step(0.25f); // all of them under way
    calls = 0;
    const float scaleAtDeath = node.LocalScale().x;
    const float alphaAtDeath = image.GetColor().a;
    const float valueAtDeath = value;
    EXPECT_GT(scaleAtDeath, 1.0f);
    EXPECT_GT(valueAtDeath, 0.0f);

    node.Destroy();
    owner.Destroy();
    Step(0.5f);
    Step(0.5f);
    EXPECT_EQ(node.LocalScale().x, scaleAtDeath);
    EXPECT_EQ(image.GetColor().a, alphaAtDeath);
    EXPECT_EQ(value, valueAtDeath);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(scale.IsActive());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(linked.IsActive());
    EXPECT_FALSE(owned.IsActive());
    EXPECT_EQ(runner.ActiveCount(), 0u);

    scenes.EndOfFrame(); // the nodes are freed; the handles outlive them
    Step(1.0f, 2);
    scale.Kill(true);
    runner.KillAll();
    EXPECT_EQ(calls, 0);
}

TEST_F(TweenBasics, DiesWithAStandaloneNodeThatGoesOutOfScope) {
    auto loose = std::make_unique<Node>("Loose");
    int calls = 0;
    Tweens::Move(*loose, {100, 100}, 1.0f).OnComplete([&] { ++calls; });
    Step(0.5f);
    loose.reset();
    Step(0.5f, 2);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(runner.ActiveCount(), 0u);
}

TEST_F(TweenBasics, CallbacksMayCreateAndKillTweensDuringUpdate) {
    Node& other = scenes.SceneRoot().AddChild("Other");
    std::vector<std::string> done;
    Tween victim;
    Tween spawned;
    Tweens::LocalMoveX(node, 100, 0.5f).OnComplete([&] {
        done.push_back("first");
        victim.Kill(); // due to finish in this same update, later in the list
        spawned = Tweens::LocalMoveY(node, 100, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
            done.push_back("spawned");
        });
    });
    victim = Tweens::LocalMoveX(other, 100, 0.5f).OnComplete([&] { done.push_back("victim"); });
    Tween selfKilling = Tweens::Rotate(other, 90, 1.0f);
    selfKilling.OnUpdate([&] { selfKilling.Kill(); });

    Step(0.5f);
    EXPECT_EQ(done, std::vector<std::string>{"first"});
    EXPECT_LT(other.LocalPosition().x, 100.0f);
    EXPECT_EQ(node.LocalPosition().y, 0.0f); // made during the update: not moved in it
    EXPECT_TRUE(spawned.IsActive());
    EXPECT_FALSE(selfKilling.IsActive());
    float rotation = other.LocalRotation();

    Step(0.25f);
    EXPECT_NEAR(node.LocalPosition().y, 50.0f, 1e-3f);
    Step(0.25f);
    EXPECT_EQ(done, (std::vector<std::string>{"first", "spawned"}));
    EXPECT_EQ(other.LocalRotation(), rotation);
    EXPECT_EQ(runner.ActiveCount(), 0u);
}

// Sixty frames of 1/60 s add up to a hair under one second in float; that must not cost a frame.
TEST_F(TweenBasics, DelayRunsItsCallbackOnceInTheFrameItsTimeIsUp) {
    int calls = 0;
    Tweens::Delay(1.0f, [&] { ++calls; });
    Step(1.0f / 60.0f, 59);
    EXPECT_EQ(calls, 0);
    Step(1.0f / 60.0f);
    EXPECT_EQ(calls, 1);
    Step(1.0f / 60.0f, 60);
    EXPECT_EQ(calls, 1);
}

TEST(TweenRunnerCurrent, TheLatestRunnerTakesNewTweensAndNoneMeansInactive) {
    std::vector<std::string> lines;
    int sink = Log::AddSink([&](const std::string& line) { lines.push_back(line); });
    Node node("N");
    {
        TweenRunner first;
        TweenRunner second;
        EXPECT_EQ(TweenRunner::Current(), &second);
        Tween t = Tweens::Scale(node, 2.0f, 0.1f);
        first.Update(0.1f);
        EXPECT_EQ(node.LocalScale().x, 1.0f);
        second.Update(0.1f);
        EXPECT_EQ(node.LocalScale().x, 2.0f);
    }
    EXPECT_EQ(TweenRunner::Current(), nullptr);
    Tween orphan = Tweens::Scale(node, 3.0f, 0.1f).SetDelay(1);
    EXPECT_FALSE(orphan.IsActive());
    orphan.Kill(true);
    EXPECT_EQ(node.LocalScale().x, 2.0f);
    Log::RemoveSink(sink);
    EXPECT_EQ(lines.size(), 1u);

    Tween empty;
    empty.SetDelay(1).SetEase(Ease::InBack).Kill(true);
    EXPECT_FALSE(empty.IsActive());
}

} // namespace
} // namespace Quenbrook
