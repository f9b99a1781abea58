#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/driver/NodeQuery.h"
#include "engine/ui/Button.h"
#include "game/Game.h"
#include "game/faith/FaithManager.h"
#include "game/faith/panel/FaithCardPanels.h"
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
    // Only the buttons below within, when given: what lies behind an open panel is covered.
    void CheckButtons(const std::string& scene, const Node* within = nullptr) {
        int visible = 0;
        for (Node* node : ActiveNodesInDrawOrder(engine->Scenes().Roots())) {
            auto* button = node->GetComponent<Button>();
            if (!button || node->WorldAlpha() <= 0.01f || (within && !node->IsDescendantOf(*within))) {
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

    engine->Scenes().LoadScene("Infinite");
    Seconds(2); // past the intro
    ASSERT_EQ(engine->Scenes().ActiveSceneName(), "Infinite");
    CheckButtons("Infinite");
}

// The faith panel and each of its sub-panels, open over the home screen with bubbles to take.
TEST_F(SceneCheck, TheFaithPanelAndItsSubPanelsHaveEveryPartAndEveryButtonCanBeReached) {
    Seconds(3);
    engine->Store().SetString("faith_daily", "5,6,7,8,9,10,11,12,13,14");
    engine->Store().SetInt("faith_facebook", 1);
    Node* layer = engine->Scenes().SceneRoot().FindDeep("DialogNode");
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(FaithManager::Instance, nullptr);
    FaithManager::Instance->ShowFaithPanel(layer, 0);
    Seconds(0.5f);
    Node* panel = layer->FindDeep("FaithPanel");
    ASSERT_NE(panel, nullptr);
    for (const char* name :
         {"FaithPart",        "FaithTree",         "TreeImage",     "TreeSpine8",     "CardSpine3",
          "TreeUpgradeSpine", "FaithObjectPanel3", "ProgressImage", "LevelText",      "TipText",
          "GiftImage",        "GiftFullImage",     "NpcSpine",      "NpcDialogImage", "NpcDialogText",
          "TaskButton",       "CardButton",        "BackButton",    "TestButton",     "FaithCardPanel",
          "FaithTaskPanel",   "FaithCardGotPanel"}) {
        EXPECT_NE(panel->FindDeep(name), nullptr) << name;
    }
    for (int band = 0; band < 4; ++band) {
        Node* layout = panel->FindDeep("FaithObjectPanel" + std::to_string(band));
        ASSERT_NE(layout, nullptr);
        for (const char* part :
             {"FaithObject9/FaithImage", "FaithObject9/NumberText", "FaithObject9/FaithText", "Target3"}) {
            EXPECT_NE(layout->Find(part), nullptr) << band << " " << part;
        }
    }
    CheckButtons("FaithPanel", panel);
    for (const char* opener : {"TaskButton", "CardButton"}) {
        panel->FindDeep(opener)->GetComponent<Button>()->Click();
        Seconds(0.5f);
        Node* sub =
            panel->FindDeep(std::string(opener) == "TaskButton" ? "FaithTaskPanel" : "FaithCardPanel");
        ASSERT_TRUE(sub->IsActiveInHierarchy()) << opener;
        EXPECT_NE(sub->FindDeep("Bg"), nullptr);
        CheckButtons(sub->Name(), sub);
        sub->FindDeep("CloseButton")->GetComponent<Button>()->Click();
        Seconds(0.5f);
        EXPECT_FALSE(sub->IsActiveInHierarchy()) << opener;
    }
    Node* reveal = panel->FindDeep("FaithCardGotPanel");
    reveal->GetComponent<FaithCardGotPanel>()->Show(5001);
    Seconds(2.0f);
    CheckButtons(reveal->Name(), reveal);
}

} // namespace
} // namespace Quenbrook
