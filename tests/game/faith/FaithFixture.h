#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/MemorySettingsStore.h"
#include "game/faith/FaithManager.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/events/EnumEventSystem.h"
#include "game/services/SdkManager.h"
#include "tests/support/DriverProcess.h"

namespace Quenbrook::FaithTest {

// A small configuration whose numbers are easy to follow: three level slots of at most 20 faith,
// two task slots, eight levels, every card sure to be drawn when it is its turn.
inline FaithDataConfig SmallConfig() {
    FaithDataConfig config;
    for (int faith : {30, 60, 100, 150, 210, 280, 360, 450}) {
        config.FaithLevelList.push_back({static_cast<int>(config.FaithLevelList.size()) + 1, faith});
    }
    config.PopNumMax = 5;
    config.PopNumFaith = 3;
    config.PopNumTask = 2;
    config.PopFaithMax = 20;
    config.PopFaithMin = 5;
    config.LevelFaithNum = 5;
    config.FaithBox = {{20, 40}, {{1002, 1}, {1004, 2}}};
    for (int i = 0; i < 12; ++i) {
        config.LuckyCardList.push_back({5001 + i, 100, "card"});
    }
    config.FaithTask.SignInList = {10, 11, 12, 13, 14, 15, 50};
    config.FaithTask.BindFacebook = 50;
    config.FaithTask.OnlineList = {{1, 10}, {2, 20}};
    config.FaithTask.AccumulateChapterList = {{1, 10}, {3, 20}};
    config.FaithTask.AccumulatePropList = {{1, 10}, {3, 20}};
    return config;
}

// One run of the game after another on a simulated clock and an in-memory store that keeps what
// was saved, with the player store the online counter runs on.
struct FaithFixture : ::testing::Test {
    std::unique_ptr<Engine> engine;
    MemorySettingsStore* store = nullptr;
    std::optional<FaithDataConfig> config = SmallConfig();
    std::unique_ptr<FaithManager> faith;
    std::vector<std::string> logLines;
    int sink = 0;

    void SetUp() override {
        EngineSetup setup;
        setup.clock = Clock::Simulated({2026, 12, 23, 10, 0, 0});
        setup.persistentDir = Testing::FreshTempDir("faith");
        auto memory = std::make_unique<MemorySettingsStore>();
        store = memory.get();
        setup.store = std::move(memory);
        engine = std::make_unique<Engine>(std::move(setup));
        engine->Scenes().PersistentRoot().AddChild("DataManager").AddComponent<DataManager>(GameSettings{});
        SdkManager::CreateIfMissing().InitSdk();
        SdkManager::instance->Recorder().Take();
        sink = Log::AddSink([this](const std::string& line) { logLines.push_back(line); });
        Log::SetStderrEnabled(false);
        MakeManager();
    }
    void TearDown() override {
        faith.reset();
        Log::RemoveSink(sink);
        Log::SetStderrEnabled(true);
        SdkManager::DestroyInstance();
        EnumEventSystem::DestroyInstance();
    }

    void MakeManager() {
        faith.reset();
        faith = std::make_unique<FaithManager>(*engine, [this] { return config; });
    }
    // The game starts: a new run of the manager on what the last one saved.
    void Start() {
        store->DiscardUnsaved();
        MakeManager();
        faith->LoadFaithData();
    }
    void Days(int n) { Seconds(int64_t{n} * 86400); }
    void Seconds(int64_t n) {
        Clock& clock = engine->GetClock();
        clock.SetNow(LocalDateTime::FromSeconds(clock.Now().ToSeconds() + n));
    }
    // Frames of simulated time.
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds; t += 0.25f) {
            engine->Step(0.25f);
        }
    }

    int Int(const std::string& key) const { return store->GetInt(key, -1); }
    std::string Text(const std::string& key) const { return store->GetString(key, "<none>"); }
    // The attribution events since the last call.
    std::vector<std::string> AttributionEvents() {
        std::vector<std::string> names;
        for (const auto& call : SdkManager::instance->Recorder().Take()) {
            if (call.value("service", "") == "attribution" && call.value("kind", "") == "event") {
                names.push_back(call.value("name", ""));
            }
        }
        return names;
    }
    int LogLinesWith(const std::string& part) const {
        int n = 0;
        for (const std::string& line : logLines) {
            n += line.find(part) != std::string::npos ? 1 : 0;
        }
        return n;
    }
};

} // namespace Quenbrook::FaithTest
