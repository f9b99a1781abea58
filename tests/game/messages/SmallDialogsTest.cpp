#include <memory>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Game.h"
#include "game/ui/dialogs/LoadingDialog.h"
#include "game/ui/dialogs/SmallDialogBuilders.h"
#include "game/ui/seams/Features.h"
#include "tests/support/DriverProcess.h"

namespace Quenbrook::Testing {
namespace {

struct HomeWorld {
    std::unique_ptr<Engine> engine;
    std::unique_ptr<Game> game;
    HomeWorld() {
        EngineSetup setup;
        setup.persistentDir = FreshTempDir("small-dialogs");
        engine = std::make_unique<Engine>(std::move(setup));
        game = std::make_unique<Game>(*engine, "http://127.0.0.1:9/prod");
        game->Start();
        engine->Scenes().ApplyPendingLoad();
        Run(3.0f);
    }
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 20.0f); ++i) {
            engine->Step(0.05f);
        }
    }
    Node* Find(const std::string& name) { return engine->Scenes().SceneRoot().FindDeep(name); }
};

TEST(SmallDialogs, TheSpinnerTurnsClockwiseAtItsSpeedOnTheSimulatedClock) {
    HomeWorld world;
    LoadingDialog& dialog = SmallDialogsUi::BuildLoadingDialog(*world.Find("DialogNode"));
    dialog.Show();
    Node& spinner = *world.Find("ImgLoad");
    const float start = spinner.LocalRotation();
    world.Run(1.0f);
    EXPECT_NEAR(spinner.LocalRotation() - start, LoadingDialog::kSpinSpeed, 1.0f);
    dialog.Hide();
    world.Run(1.0f);
    EXPECT_FALSE(dialog.GetNode().IsActiveInHierarchy());
}

TEST(SmallDialogs, TheTipsBoxShowsItsTextAndClosesWithItsButtonOrTheBackKey) {
    HomeWorld world;
    IHomeMessages& messages = *Features::instance->HomeMessages();
    messages.ShowTipsDialog("Hola");
    world.Run(1.0f);
    ASSERT_NE(world.Find("TipsDialog"), nullptr);
    EXPECT_TRUE(world.Find("TipsDialog")->IsActiveInHierarchy());
    EXPECT_EQ(world.Find("TextTips")->GetComponent<Text>()->GetText(), "Hola");
    world.Find("TipsDialog")->FindDeep("BtClose")->GetComponent<Button>()->Click();
    EXPECT_FALSE(world.Find("TipsDialog")->IsActiveInHierarchy());
    messages.ShowTipsDialog("Otra vez");
    world.Run(1.0f);
    EXPECT_TRUE(world.game->OnBackPressed());
    EXPECT_FALSE(world.Find("TipsDialog")->IsActiveInHierarchy());
}

} // namespace
} // namespace Quenbrook::Testing
