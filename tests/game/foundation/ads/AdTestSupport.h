#pragma once

#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/events/EnumEvent.h"
#include "game/foundation/events/EnumEventSystem.h"
#include "game/foundation/events/EventListener.h"
#include "game/services/SdkManager.h"
#include "tests/engine/store/StoreTestSupport.h"

namespace Quenbrook::AdTest {

constexpr const char* kSdkKey =
    "ConfiguredKey0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ-_0123456789";
constexpr const char* kRewardedUnit = "0123456789abcdef";
constexpr const char* kInterUnit = "fedcba9876543210";
constexpr const char* kBannerUnit = "00112233aabbccdd";

inline nlohmann::json AdConfig() {
    return {{"Adjust_Key", "test-adjust"},
            {"MAX_SdkKey", kSdkKey},
            {"MAX_ReAdUnitId", kRewardedUnit},
            {"MAX_InterAdUnitId", kInterUnit},
            {"MAX_BannerAdUnitId", kBannerUnit},
            {"Adjust_Events",
             {{"REWARD_AD_3", "tok-rew3"}, {"INTER_AD_10", "tok-int10"}, {"AD_CLICK_2", "tok-clk2"}}}};
}

// A world with the player store on the persistent root and the services over the local ad
// network, on the simulated clock.
struct AdFixture : ::testing::Test {
    StoreTest::TempDir content;
    StoreTest::TempDir dataDir;
    StoreTest::LogCapture log;
    std::unique_ptr<Engine> engine;
    DataManager* data = nullptr;
    std::vector<int> taskKinds;

    ~AdFixture() override {
        EnumEventSystem::DestroyInstance();
        SdkManager::DestroyInstance();
    }

    // The world without starting the services: the network can be set up first.
    SdkManager& Make(const nlohmann::json& config = AdConfig()) {
        std::filesystem::create_directories(content.Path() / "config");
        std::ofstream(content.Path() / "config" / "sdk_config.json") << config.dump();
        EngineSetup setup;
        setup.clock = Clock::Simulated({2026, 12, 23, 10, 0, 0});
        setup.shippedDir = content.Path();
        setup.persistentDir = dataDir.Path();
        engine = std::make_unique<Engine>(std::move(setup));
        data = &engine->Scenes().PersistentRoot().AddChild("DataManager").AddComponent<DataManager>();
        EnumEventSystem::RegisterEvent(TaskEvent::TaskDone, OnEvent::Make(this, &AdFixture::OnTask));
        return SdkManager::CreateIfMissing();
    }
    // Starts the services and lets the first loads come in.
    SdkManager& Start(const nlohmann::json& config = AdConfig()) {
        SdkManager& sdk = Make(config);
        sdk.InitSdk();
        Run(1.0f);
        return sdk;
    }
    void OnTask(int, const EventParams& params) {
        ASSERT_TRUE(params.has_value());
        taskKinds.push_back(params->at(0));
    }
    void Run(float seconds) {
        for (int frames = static_cast<int>(std::lround(seconds * 60.0f)); frames > 0; --frames) {
            engine->Step(1.0f / 60.0f);
        }
    }
    LocalAdNetwork& Network() { return SdkManager::CreateIfMissing().GetServices().LocalAds(); }
    ISettingsStore& Store() { return engine->Store(); }

    // An overlay of the network that is on screen now, or nullptr.
    Node* Overlay(const std::string& name) {
        Node* node = engine->Scenes().PersistentRoot().FindDeep(name);
        return node && !node->IsDestroyed() && node->IsActiveInHierarchy() ? node : nullptr;
    }
    // Presses a button of an overlay as the player would, once it is there.
    bool Press(const std::string& overlay, const std::string& button) {
        Node* root = Overlay(overlay);
        Node* node = root ? root->FindDeep(button) : nullptr;
        if (!node || !node->IsActiveInHierarchy()) {
            return false;
        }
        node->GetComponent<Button>()->Click();
        engine->Step(1.0f / 60.0f);
        return true;
    }
    // The attribution events (tokens and "ad_revenue") not yet looked at, in order.
    std::vector<nlohmann::json> TakeAttribution() {
        std::vector<nlohmann::json> calls;
        for (const auto& call : SdkManager::CreateIfMissing().Recorder().Take()) {
            if (call["service"] == "attribution" && call["kind"] == "event") {
                calls.push_back(call);
            }
        }
        return calls;
    }
    std::vector<std::string> TakeAttributionNames() {
        std::vector<std::string> names;
        for (const auto& call : TakeAttribution()) {
            names.push_back(call["name"]);
        }
        return names;
    }
    // Plays a rewarded video to its end and closes it.
    void WatchToTheEnd() {
        Run(Network().Settings().videoSeconds + 0.1f);
        ASSERT_TRUE(Press("AdRewardedVideo", "BtAdClose"));
    }
};

} // namespace Quenbrook::AdTest
