// The faith progression as the game joins it to the scenes.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/scene/Node.h"
#include "game/Game.h"
#include "game/faith/FaithManager.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/text/LanguageManager.h"
#include "game/ui/boards/AnswerBoard.h"
#include "game/ui/head/RightDiamond.h"
#include "game/ui/seams/Features.h"

namespace Quenbrook {
namespace {

struct FaithSeamTest : ::testing::Test {
    Engine engine{EngineSetup{}};
    Game game{engine};

    void Load(const std::string& scene) {
        engine.Scenes().LoadScene(scene);
        engine.Scenes().ApplyPendingLoad();
    }
    int Int(const std::string& key) { return engine.Store().GetInt(key, -1); }
};

TEST_F(FaithSeamTest, TheGameStartsTheFaithDayWithItsDataAndTheLevelSceneFeedsIt) {
    game.Start();
    engine.Scenes().ApplyPendingLoad();
    ASSERT_NE(FaithManager::Instance, nullptr);
    ASSERT_NE(FaithManager::Instance->GetFaithDataConfig(), nullptr);
    EXPECT_EQ(engine.Store().GetString("faith_lastDay", ""), "2026-01-01 00:00:00");

    Load("Main");
    ASSERT_NE(RightDiamond::instance, nullptr);
    EXPECT_EQ(RightDiamond::instance->LevelFaith(), 5);
    RightDiamond::instance->ShowFaith({0.0f, 0.0f});
    EXPECT_EQ(engine.Store().GetString("faith_daily", ""), "5,0,0,0,0,0,0,0,0,0");
    EXPECT_EQ(Int("faith_dailyLevelComp"), 1);

    ASSERT_TRUE(AnswerBoard::instance->Actions().DailyPropAdd);
    AnswerBoard::instance->Actions().DailyPropAdd();
    EXPECT_EQ(Int("faith_dailyProp"), 1);

    // The social login's handler reaches the faith through the same seam.
    RegisteredDailyFaith()->BindFacebook();
    EXPECT_EQ(Int("faith_facebook"), 1);
}

TEST_F(FaithSeamTest, TheGiftBoxOpensInTheScenesRewardDialogWhichCreditsIt) {
    game.Start();
    engine.Scenes().ApplyPendingLoad();
    for (const char* scene : {"Start", "Main"}) {
        Load(scene);
        DataManager& data = *DataManager::instance;
        const int diamonds = data.Diamond();
        const int props = data.PropHint() + data.PropTime() + data.PropDeleteAnswer();
        bool closed = false;
        FaithManager::Instance->ShowGotGiftView([&closed] { closed = true; });
        Node* dialog = engine.Scenes().SceneRoot().FindDeep("RewardDialog");
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->IsActiveInHierarchy()) << scene;
        const int gained = data.Diamond() - diamonds;
        EXPECT_TRUE(gained >= 20 && gained <= 100 && gained % 20 == 0) << gained;
        const int propsGained = data.PropHint() + data.PropTime() + data.PropDeleteAnswer() - props;
        EXPECT_TRUE(propsGained == 1 || propsGained == 2) << propsGained;
        EXPECT_FALSE(closed);
    }
}

TEST_F(FaithSeamTest, TheGuideFigureSpeaksOneOfItsThirtyLines) {
    game.Start();
    engine.Scenes().ApplyPendingLoad();
    for (int i = 0; i < 10; ++i) {
        const std::string line = FaithManager::Instance->RandomNpcDialog();
        EXPECT_NE(line, LanguageManager::MissingText);
        EXPECT_FALSE(line.empty());
    }
}

} // namespace
} // namespace Quenbrook
