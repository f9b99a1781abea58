#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "game/Game.h"
#include "game/ui/seams/Features.h"

namespace Quenbrook {
namespace {

TEST(GameTest, EveryFeatureHearsEachSceneStartOnceItIsBuilt) {
    Engine engine{EngineSetup{}};
    Game game{engine};
    std::vector<std::string> started;
    Features::instance->OnSceneStart([&](const std::string& scene) {
        // The scene is there to be looked at when the notice comes.
        EXPECT_NE(engine.Scenes().SceneRoot().Find("Canvas"), nullptr);
        started.push_back(scene);
    });
    game.Start();
    engine.Scenes().ApplyPendingLoad();
    engine.Scenes().LoadScene("Main");
    engine.Scenes().ApplyPendingLoad();
    EXPECT_EQ(started, (std::vector<std::string>{"Start", "Main"}));
}

} // namespace
} // namespace Quenbrook
