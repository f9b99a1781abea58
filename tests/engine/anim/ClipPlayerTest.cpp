/*
 * Drives a ClipPlayer through a real SceneManager, so clip time advances only when the scene is
 * updated. The fixture gives a node a distinctive pose, adds the player to it and registers two
 * clips, each a function that poses the node for a time in seconds. The tests then call Play, Stop
 * or ResetToSetupPose, step frames, and read both the node's transform and the player's state.
 */
#include "engine/anim/ClipPlayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"

namespace Quenbrook {
namespace {

class ClipPlayerTest : public ::testing::Test {
protected:
    // The pose is set before AddComponent because the player's setup pose is the one the node has
    // at that moment. None of the values is a usual default, so a reset to plain defaults would be
    // noticed.
    void SetUp() override {
        node.SetLocalPosition({10, 20});
        node.SetLocalScale(Vec2{2, 3});
        node.SetLocalRotation(15);
        node.SetAlpha(0.5f);
        player = &node.AddComponent<ClipPlayer>();
        // "Bounce": scale 1 + t over half a second; "Spin": a full turn per second.
        player->AddClip("Bounce", 0.5f, [](Node& n, float t) { n.SetLocalScale(1.0f + t); });
        player->AddClip("Spin", 1.0f, [](Node& n, float t) {
            n.SetLocalRotation(360.0f * t);
            n.SetLocalPosition({t, 0});
            n.SetAlpha(1.0f);
        });
    }
    void Frame(float dt, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            scenes.Update(dt);
        }
    }

    // Must stay declared before node, whose initializer already calls into it; members are
    // initialized in declaration order.
    SceneManager scenes;
    Node& node = scenes.SceneRoot().AddChild("Hero");
    ClipPlayer* player = nullptr;
};

TEST_F(ClipPlayerTest, AClipThatDoesNotLoopCompletesOnceAtItsEnd) {
    int completions = 0;
    player->Play("Bounce", false, [&] { ++completions; });
    EXPECT_EQ(node.LocalScale().x, 1.0f); // posed at its start at once
    Frame(0.3f);
    EXPECT_NEAR(node.LocalScale().x, 1.3f, 1e-5f);
    EXPECT_TRUE(player->IsPlaying());
    // The clip has now had 0.6 s of its 0.5 s. Time is held at the end, so the scale is 1.5 and
    // not 1.6.
    Frame(0.3f);
    EXPECT_EQ(node.LocalScale().x, 1.5f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(player->CurrentClip(), "Bounce");
    Frame(0.3f, 3);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(node.LocalScale().x, 1.5f);
}

TEST_F(ClipPlayerTest, ALoopWrapsAndNeverCompletesAndAnotherClipReplacesIt) {
    int completions = 0;
    player->Play("Spin", true, [&] { ++completions; });
    // Two frames make 1.5 s of a one-second loop, which leaves t = 0.5 and a rotation of 360 * 0.5
    // = 180.
    Frame(0.75f, 2);
    EXPECT_NEAR(node.LocalRotation(), 180.0f, 1e-3f);
    Frame(1.0f, 5);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(player->IsPlaying());

    // The end of one clip may start the next.
    player->Play("Bounce", false, [&] { player->Play("Spin", false, [&] { ++completions; }); });
    EXPECT_EQ(player->CurrentClip(), "Bounce");
    // Exactly the length of "Bounce", so its completion callback runs inside this frame. The
    // player must keep the clip that the callback starts and not clear it afterwards.
    Frame(0.5f);
    EXPECT_EQ(player->CurrentClip(), "Spin");
    EXPECT_TRUE(player->IsPlaying());
    Frame(1.0f);
    EXPECT_EQ(completions, 1);

    player->Play("Spin", true);
    // Stop leaves the node as it is posed but empties the current clip's name, whereas a clip that
    // ran out keeps its name.
    player->Stop();
    float rotation = node.LocalRotation();
    Frame(0.25f);
    EXPECT_EQ(node.LocalRotation(), rotation);
    EXPECT_EQ(player->CurrentClip(), "");
}

TEST_F(ClipPlayerTest, ResetRestoresThePoseFromWhenThePlayerWasAdded) {
    // "Spin" changes position, rotation and alpha, and "Bounce" changes scale, so between them
    // every checked property has moved before the reset.
    player->Play("Spin", false);
    Frame(0.5f);
    player->Play("Bounce", false);
    Frame(0.25f);
    player->ResetToSetupPose();
    EXPECT_EQ(node.LocalPosition(), (Vec2{10, 20}));
    EXPECT_EQ(node.LocalScale(), (Vec2{2, 3}));
    EXPECT_EQ(node.LocalRotation(), 15.0f);
    EXPECT_EQ(node.Alpha(), 0.5f);
}

TEST_F(ClipPlayerTest, AnUnknownClipLogsOnceAndChangesNothing) {
    std::vector<std::string> lines;
    int sink = Log::AddSink([&](const std::string& line) { lines.push_back(line); });
    player->Play("Spin", true);
    player->Play("Dance", false);
    Log::RemoveSink(sink);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Dance"), std::string::npos);
    EXPECT_EQ(player->CurrentClip(), "Spin");
    EXPECT_TRUE(player->IsPlaying());
}

} // namespace
} // namespace Quenbrook
