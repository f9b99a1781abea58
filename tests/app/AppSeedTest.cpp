#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "app/App.h"
#include "app/CommandLine.h"
#include "engine/Engine.h"
#include "game/ui/boards/AnswerBoard.h"
#include "game/ui/boards/AnswerItem.h"
#include "tests/support/DriverProcess.h"

namespace Quenbrook {
namespace {

// Where each answer of the first questions stands, dealt by a fresh run of the game: the level
// scene's first question, then the same level's three questions dealt again a few times, so that
// two runs with different seeds cannot match by chance.
std::vector<float> DealtOrder(App::Mode mode, std::optional<uint32_t> seed) {
    CommandLine line;
    line.dataDir = Testing::FreshTempDir("seed");
    line.seed = seed;
    App app(line, mode);
    Engine& engine = app.GetEngine();
    engine.Scenes().LoadScene("Main");
    engine.Scenes().ApplyPendingLoad();
    engine.Step(0.0f);
    std::vector<float> order;
    AnswerBoard& board = *AnswerBoard::instance;
    for (int round = 0; round < 4; ++round) {
        for (int question = 1; question <= 3; ++question) {
            board.Show(0.0f, question, false);
            for (AnswerItem* answer : board.GetParts().AnswerList) {
                order.push_back(answer->GetNode().LocalPosition().y);
            }
        }
    }
    return order;
}

TEST(AppSeedTest, EachWindowRunDealsItsOwnAnswerOrderAndAGivenSeedReplays) {
    EXPECT_NE(DealtOrder(App::Mode::Window, std::nullopt), DealtOrder(App::Mode::Window, std::nullopt));
    EXPECT_EQ(DealtOrder(App::Mode::Window, 77u), DealtOrder(App::Mode::Window, 77u));
    EXPECT_EQ(DealtOrder(App::Mode::Driver, std::nullopt), DealtOrder(App::Mode::Driver, std::nullopt));
    EXPECT_NE(DealtOrder(App::Mode::Driver, 77u), DealtOrder(App::Mode::Driver, 78u));
}

TEST(AppSeedTest, TheDriverKeepsTheReplaySeedAndTheCommandLineSeedWins) {
    CommandLine line;
    EXPECT_EQ(App::SeedFor(line, App::Mode::Driver), kReplaySeed);
    line.seed = 5u;
    EXPECT_EQ(App::SeedFor(line, App::Mode::Driver), 5u);
    EXPECT_EQ(App::SeedFor(line, App::Mode::Window), 5u);
}

} // namespace
} // namespace Quenbrook
