#pragma once

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/store/MemorySettingsStore.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/audio/AudioManager.h"
#include "game/foundation/events/EnumEventSystem.h"
#include "game/foundation/text/LanguageManager.h"
#include "game/online/OnlineManager.h"
#include "game/services/SdkManager.h"
#include "tests/support/DriverProcess.h"

namespace Quenbrook::Testing {

// Tiers at 60, 90 and 180 s: diamonds, then a hint with diamonds, then extra time.
inline nlohmann::json ThreeTiers() {
    return nlohmann::json::parse(R"({"OnlineRewards": [
        {"OnlineTime": 60, "RewardGoods": [{"GoodsId": 2001, "GoodsNum": 5, "GoodsExtraNum": 0}]},
        {"OnlineTime": 90, "RewardGoods": [{"GoodsId": 1002, "GoodsNum": 1, "GoodsExtraNum": 0},
                                           {"GoodsId": 2001, "GoodsNum": 10, "GoodsExtraNum": 0}]},
        {"OnlineTime": 180, "RewardGoods": [{"GoodsId": 1001, "GoodsNum": 2, "GoodsExtraNum": 0}]}]})");
}

// The shipped configuration with the test's tiers in place of the shipped ones, the real store
// rules over a store that remembers its last save, on the simulated clock.
struct OnlineFixture : ::testing::Test {
    std::filesystem::path content = FreshTempDir("online-content");
    MemorySettingsStore* store = nullptr;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<AudioManager> audio;
    std::unique_ptr<LanguageManager> language;
    std::unique_ptr<OnlineManager> online;
    DataManager* data = nullptr;

    // Writes the tiers asset as given ("" leaves it out, anything else is the file's text).
    void WriteTiers(const std::string& text) {
        std::filesystem::path file = content / "config" / "OnlineConfig.json";
        std::filesystem::remove(file);
        if (!text.empty()) {
            std::ofstream(file) << text;
        }
    }
    // The language bundles with their infinite mode switched on or off.
    void SetInfiniteEnabled(bool enabled) {
        std::filesystem::path file = content / "config" / "Countries.json";
        nlohmann::json countries = nlohmann::json::parse(std::ifstream(file));
        for (auto& country : countries["Countries"]) {
            country["InfiniteEnabled"] = enabled;
        }
        std::ofstream(file, std::ios::trunc) << countries.dump();
    }

    void SetUp() override {
        std::filesystem::copy(std::string(QUEN_SOURCE_DIR) + "/content/config", content / "config",
                              std::filesystem::copy_options::recursive);
        WriteTiers(ThreeTiers().dump());
    }
    // Starts the world; a test writes the content first.
    void Start(LocalDateTime now = {2026, 12, 23, 10, 0, 0}) {
        auto owned = std::make_unique<MemorySettingsStore>();
        store = owned.get();
        EngineSetup setup;
        setup.clock = Clock::Simulated(now);
        setup.shippedDir = content;
        setup.persistentDir = FreshTempDir("online-data");
        setup.store = std::move(owned);
        engine = std::make_unique<Engine>(std::move(setup));
        audio = std::make_unique<AudioManager>(*engine);
        data = &engine->Scenes()
                    .PersistentRoot()
                    .AddChild("DataManager")
                    .AddComponent<DataManager>(GameSettings::Load(engine->Assets()));
        language = std::make_unique<LanguageManager>(*engine);
        language->SetInitGameInfoAction([this] { data->InitGameInfo(); });
        language->Start();
        SdkManager::CreateIfMissing().InitSdk();
        online = std::make_unique<OnlineManager>(*engine);
    }
    // The game killed and started again the same moment: the manager's memory is gone, the
    // store keeps what was saved.
    void Restart() {
        online.reset();
        store->DiscardUnsaved();
        online = std::make_unique<OnlineManager>(*engine);
    }
    // Ends the world; Start makes the next one.
    void Stop() {
        online.reset();
        language.reset();
        EnumEventSystem::DestroyInstance();
        SdkManager::DestroyInstance();
        audio.reset();
        engine.reset();
        data = nullptr;
        store = nullptr;
    }
    void TearDown() override {
        Stop();
        std::filesystem::remove_all(content);
    }
    // Whole steps of 50 ms.
    void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(std::lround(seconds * 20.0f)); i < n; ++i) {
            engine->Step(0.05f);
        }
    }
    void SetDay(const std::string& day, int count, std::initializer_list<int> states) {
        store->SetString("onlinetimeday", day);
        store->SetInt("onlinetimecount", count);
        int i = 0;
        for (int state : states) {
            store->SetInt("onlinereward" + std::to_string(i++) + "collectstate", state);
        }
        store->Save();
    }
    int Stored(const std::string& key) const { return store->GetInt(key, -1); }
};

inline constexpr const char* kToday = "2026-12-23 00:00:00";
inline constexpr const char* kYesterday = "2026-12-22 00:00:00";

} // namespace Quenbrook::Testing
