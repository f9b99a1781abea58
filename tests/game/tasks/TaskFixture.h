#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "game/Game.h"
#include "game/foundation/events/EnumEventSystem.h"
#include "game/tasks/TaskManager.h"

namespace Quenbrook::TaskTest {

// The real game world on the shipped task content and a simulated clock at 2026-12-23 10:00. A
// test may fill the save before the run starts (Start), as a returning player's device holds it.
struct TaskFixture : ::testing::Test {
    std::unique_ptr<Engine> engine;
    std::unique_ptr<Game> game;
    std::vector<std::pair<int, std::vector<int>>> heard;

    TaskFixture() {
        EngineSetup setup;
        setup.clock = Clock::Simulated({2026, 12, 23, 10, 0, 0});
        engine = std::make_unique<Engine>(std::move(setup));
    }
    ~TaskFixture() override {
        game.reset();
        engine.reset();
    }

    ISettingsStore& Store() { return engine->Store(); }
    void Start() {
        game = std::make_unique<Game>(*engine);
        for (TaskEvent event : {TaskEvent::TaskIconRefresh, TaskEvent::TaskRefresh, TaskEvent::GiftCanGot}) {
            EnumEventSystem::RegisterEvent(
                event,
                EventListener::Keyed(this, EventInt(event), [this](int key, const EventParams& params) {
                    heard.emplace_back(key, params ? *params : std::vector<int>{});
                }));
        }
    }
    TaskManager& Tasks() { return *TaskManager::Instance; }
    void Done(std::vector<int> args) { EnumEventSystem::SendEvent(TaskEvent::TaskDone, std::move(args)); }
    // Makes KIND the current task with no progress, as the chain reaching it does.
    void MakeCurrent(int kind) {
        Tasks().SetCurrentTaskID(kind);
        Tasks().RefreshTask(true);
    }
    std::vector<TaskStatus> Statuses() {
        std::vector<TaskStatus> statuses;
        for (const Task& tier : Tasks().GetCurrentTaskList()) {
            statuses.push_back(tier.Status);
        }
        return statuses;
    }
    bool Heard(TaskEvent event, std::vector<int> args) const {
        for (const auto& [key, params] : heard) {
            if (key == EventInt(event) && params == args) {
                return true;
            }
        }
        return false;
    }
};

} // namespace Quenbrook::TaskTest
