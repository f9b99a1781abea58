#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/driver/NodeQuery.h"
#include "engine/ui/Button.h"
#include "game/Game.h"
#include "tests/support/DriverProcess.h"
#include "tests/support/TaskDialogOff.h"

namespace Quenbrook {
namespace {

// Every scene is built as the game builds it; every button a player can see must have a handler and
// must be the thing a tap at its centre reaches.
struct SceneCheck : ::testing::Test {
    std::unique_ptr<Engine> engine;
    std::unique_ptr<Game> game;

    void SetUp() override {
        EngineSetup setup;
        setup.clock = Clock::Simulated({2026, 12, 23, 10, 0, 0});
        setup.persistentDir = Testing::FreshTempDir("scene-check");
        engine = std::make_unique<Engine>(std::move(setup));
        engine->Store().SetInt("SP_GuideNormal", 1); // the tutorial has its own checks
        Testing::OpenTodaysChest(engine->Store(), "2026-12-23");
        Testing::CheckedInToday(engine->Store(), "2026-12-23");
        game = std::make_unique<Game>(*engine);
        game->Start();
        engine->Scenes().ApplyPendingLoad();
    }
    void TearDown() override {
        game.reset();
        engine.reset();
    }
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60); ++i) {
            engine->Step(1.0f / 60.0f);
        }
    }
    void CheckButtons(const std::string& scene) {
        int visible = 0;
        for (Node* node : ActiveNodesInDrawOrder(engine->Scenes().Roots())) {
            auto* button = node->GetComponent<Button>();
            if (!button || node->WorldAlpha() <= 0.01f) {
                continue;
            }
            ++visible;
            EXPECT_GT(button->ListenerCount(), 0u) << scene << ": " << node->Path() << " has no handler";
            Node* hit = engine->Input().HitTest(node->WorldPosition());
            EXPECT_EQ(UiInput::ClickReceiver(hit), node)
                << scene << ": a tap on " << node->Path() << " reaches " << (hit ? hit->Path() : "nothing");
        }
        EXPECT_GT(visible, 0) << scene;
    }
};

TEST_F(SceneCheck, EveryVisibleButtonOfEverySceneHasAHandlerAndCanBeReached) {
    Seconds(3); // past the cold start's loading bar
    ASSERT_EQ(engine->Scenes().ActiveSceneName(), "Start");
    CheckButtons("Start");

    engine->Scenes().LoadScene("Main");
    Seconds(2); // the boards and the prop bar are in
    ASSERT_EQ(engine->Scenes().ActiveSceneName(), "Main");
    CheckButtons("Main");
}

} // namespace
} // namespace Quenbrook
