#pragma once

#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/Tweens.h"

namespace Quenbrook {

// A live scene with one node and a runner, stepped by hand.
class TweenFixture : public ::testing::Test {
protected:
    void Step(float deltaSeconds, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            runner.Update(deltaSeconds);
        }
    }

    SceneManager scenes;
    TweenRunner runner;
    Node& node = scenes.SceneRoot().AddChild("X");
};

} // namespace Quenbrook
