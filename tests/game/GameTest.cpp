#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "game/Game.h"
#include "game/challenge/ChallengeManager.h"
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

TEST(GameTest, TheChallengeStartsWithTheFirstSceneAndTheLevelSceneEndsAnyRound) {
    Engine engine{EngineSetup{}};
    Game game{engine};
    const DriverCommands::Handler* command = engine.ExtraDriverCommands().Find("challenge");
    ASSERT_NE(command, nullptr);
    EXPECT_EQ((*command)(""), (nlohmann::json{{"ok", false}, {"error", "challenge off"}}));

    game.Start();
    engine.Scenes().ApplyPendingLoad();
    ASSERT_NE(ChallengeManager::instance, nullptr);
    EXPECT_TRUE(ChallengeManager::instance->IsInitialised());
    EXPECT_EQ((*command)("")["ok"], true);
    ChallengeManager::instance->SetMode(ChallengeMode::Next);
    engine.Scenes().LoadScene("Main");
    engine.Scenes().ApplyPendingLoad();
    EXPECT_EQ(ChallengeManager::instance->Mode(), ChallengeMode::None);
}

} // namespace
} // namespace Quenbrook
