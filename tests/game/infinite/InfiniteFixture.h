#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "game/Game.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/content/InfiniteLevel.h"
#include "game/infinite/InfiniteManager.h"
#include "tests/support/DriverProcess.h"

namespace Quenbrook::Testing {

// A statement bank with the given block sizes, ids 1, 2, 3 ... through it; statement n is true
// when n is even.
inline std::shared_ptr<const InfiniteLevelConfig> BankOfSizes(const std::vector<int>& sizes) {
    auto bank = std::make_shared<InfiniteLevelConfig>();
    int id = 1;
    for (size_t b = 0; b < sizes.size(); ++b) {
        InfiniteLevelDifficult block;
        block.Difficult = static_cast<int>(b) + 1;
        for (int i = 0; i < sizes[b]; ++i, ++id) {
            block.LevelList.push_back(
                {id, "statement " + std::to_string(id), id % 2 == 0 ? "TRUE" : "FALSE", block.Difficult, ""});
        }
        bank->LevelDifficultList.push_back(std::move(block));
    }
    return bank;
}

// The whole game on the simulated clock, started on the home screen.
struct InfiniteWorld : ::testing::Test {
    std::unique_ptr<Engine> engine;
    std::unique_ptr<Game> game;

    void SetUp() override {
        EngineSetup setup;
        setup.clock = Clock::Simulated({2026, 12, 23, 10, 0, 0});
        setup.persistentDir = FreshTempDir("infinite");
        engine = std::make_unique<Engine>(std::move(setup));
        engine->Store().SetInt("SP_GuideNormal", 1);
        game = std::make_unique<Game>(*engine);
        game->Start();
        engine->Scenes().ApplyPendingLoad();
    }
    void TearDown() override {
        game.reset();
        engine.reset();
    }
    InfiniteManager& Manager() { return *InfiniteManager::instance; }
    DataManager& Data() { return *DataManager::instance; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine->Step(1.0f / 60.0f);
        }
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
};

} // namespace Quenbrook::Testing
