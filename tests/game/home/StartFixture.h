#pragma once

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Game.h"
#include "game/foundation/DataManager.h"
#include "game/home/StartManager.h"
#include "game/home/StartScene.h"
#include "game/services/SdkManager.h"
#include "game/ui/seams/Features.h"

namespace Quenbrook::HomeTest {

// The home screen's features as lambdas a test fills in before the first Load; a group whose
// functions are left empty is not registered, as a feature the game does not have yet.
struct HomeHooks {
    std::function<bool()> FBIsLoggedIn;
    std::function<void(std::function<void(int code)>)> FBLogin;
    std::function<void(bool firstLogin)> ShowFacebookDialog;
    std::function<void(bool bound)> SetFaithBindFacebook;
    std::function<void(const std::string& text)> ShowTipsDialog;
    std::function<void()> LoadSpreader;
    std::function<int()> AppUpdateStatus;
    std::function<void(bool forced)> ShowUpdateDialog;
    std::function<std::pair<std::string, std::string>()> AvatarInfo;
    std::function<void()> ShowProfile;
    std::function<bool()> TakeChallengeToStart;
    std::function<void(bool returning)> ShowChallenge;
    std::function<void()> DailyCheckInStart;
    std::function<WheelState()> GetWheelState;
    std::function<void(WheelState)> SetWheelState;
    std::function<void(WheelState)> ShowLuckyWheel;
    std::function<bool(std::function<void()> onReward)> ShowWheelVideo;

    void RegisterWith(Features& features);
};

template <typename F, typename... A>
auto CallOr(const F& f, decltype(f(std::declval<A>()...)) fallback, A... a) {
    return f ? f(a...) : fallback;
}
template <typename F, typename... A> void Call(const F& f, A... a) {
    if (f) {
        f(a...);
    }
}

struct HookedSocial : ISocialLogin {
    HomeHooks& h;
    explicit HookedSocial(HomeHooks& hooks) : h(hooks) {}
    bool FBIsLoggedIn() const override { return CallOr(h.FBIsLoggedIn, false); }
    void FBLogin(std::function<void(int)> onLinked) override { Call(h.FBLogin, std::move(onLinked)); }
    void FBLogout() override {}
    void ShowFacebookDialog(bool first) override { Call(h.ShowFacebookDialog, first); }
    void WhenFBLogin(int) override {}
    void SetFaithBindFacebook(bool bound) override { Call(h.SetFaithBindFacebook, bound); }
};
struct HookedMessages : IHomeMessages {
    HomeHooks& h;
    explicit HookedMessages(HomeHooks& hooks) : h(hooks) {}
    void ShowTipsDialog(const std::string& text) override { Call(h.ShowTipsDialog, text); }
    void LoadSpreader() override { Call(h.LoadSpreader); }
    int AppUpdateStatus() const override { return CallOr(h.AppUpdateStatus, 0); }
    void ShowUpdateDialog(bool forced) override { Call(h.ShowUpdateDialog, forced); }
};
struct HookedProfile : IPlayerProfile {
    HomeHooks& h;
    explicit HookedProfile(HomeHooks& hooks) : h(hooks) {}
    std::pair<std::string, std::string> AvatarInfo() const override {
        return CallOr(h.AvatarInfo, std::pair<std::string, std::string>{});
    }
    void ShowProfile() override { Call(h.ShowProfile); }
};
struct HookedChallenge : IHomeChallenge {
    HomeHooks& h;
    explicit HookedChallenge(HomeHooks& hooks) : h(hooks) {}
    bool TakeChallengeToStart() override { return CallOr(h.TakeChallengeToStart, false); }
    void ShowChallenge(bool returning) override { Call(h.ShowChallenge, returning); }
};
struct HookedCheckIn : IDailyCheckIn {
    HomeHooks& h;
    explicit HookedCheckIn(HomeHooks& hooks) : h(hooks) {}
    void DailyCheckInStart() override { Call(h.DailyCheckInStart); }
};
struct HookedWheel : ILuckyWheel {
    HomeHooks& h;
    explicit HookedWheel(HomeHooks& hooks) : h(hooks) {}
    WheelState GetWheelState() const override { return CallOr(h.GetWheelState, WheelState::Over); }
    void SetWheelState(WheelState state) override { Call(h.SetWheelState, state); }
    void ShowLuckyWheel(WheelState state) override { Call(h.ShowLuckyWheel, state); }
    bool ShowWheelVideo(std::function<void()> onReward) override {
        return CallOr(h.ShowWheelVideo, false, std::move(onReward));
    }
};

// A home feature that runs an action when its button is tapped.
struct ActionFeature : IHomeFeature {
    ActionFeature(std::string button, std::function<void(Node& dialogLayer)> open)
        : m_button(std::move(button)), m_open(std::move(open)) {}
    std::string ButtonName() const override { return m_button; }
    void Open(Node& dialogLayer) override {
        if (m_open) {
            m_open(dialogLayer);
        }
    }

private:
    std::string m_button;
    std::function<void(Node&)> m_open;
};

// The real game world on the shipped content and a simulated clock, with the home scene built
// from the hooks a test fills in before Load.
struct StartFixture : ::testing::Test {
    Engine engine{EngineSetup{}};
    Game game{engine};
    HomeHooks hooks;
    bool hooksRegistered = false;

    // Registers a feature for a home button, as a subsystem does when the game is made.
    void AddFeature(const std::string& button, std::function<void(Node& dialogLayer)> open = nullptr) {
        Features::instance->AddHomeFeature(std::make_unique<ActionFeature>(button, std::move(open)));
    }

    void Load() {
        if (!hooksRegistered) {
            hooks.RegisterWith(*Features::instance);
            hooksRegistered = true;
        }
        engine.Scenes().Register("Start", BuildStartScene);
        engine.Scenes().LoadScene("Start");
        engine.Scenes().ApplyPendingLoad();
        engine.Step(1.0f / 60.0f);
    }
    // Loads the home scene and lets the cold-start loading bar run out.
    void LoadHome() {
        Load();
        Run(StartManager::kLoadingTime + 0.1f);
    }
    void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(std::lround(seconds * 60.0f)); i < n; ++i) {
            engine.Step(1.0f / 60.0f);
        }
    }
    Node& N(const std::string& name) {
        Node* node = engine.Scenes().SceneRoot().FindDeep(name);
        EXPECT_NE(node, nullptr) << name;
        return node ? *node : engine.Scenes().SceneRoot();
    }
    Button& B(const std::string& name) { return *N(name).GetComponent<Button>(); }
    std::string TextOf(const std::string& name) { return N(name).GetComponent<Text>()->GetText(); }
    bool Shown(const std::string& name) { return N(name).IsActiveInHierarchy(); }
    StartManager& Manager() { return *StartManager::instance; }
    DataManager& Data() { return *DataManager::instance; }

    // Analytics event names since the last call.
    std::vector<std::string> Events() {
        std::vector<std::string> names;
        for (auto& call : SdkManager::CreateIfMissing().Recorder().Take()) {
            if (call["service"] == "analytics" && call["kind"] == "event") {
                names.push_back(call["name"].get<std::string>());
            }
        }
        return names;
    }
    std::vector<std::string> Effects() {
        return static_cast<RecordingAudioDevice&>(engine.Audio()).TakeEffects();
    }
};

inline void HomeHooks::RegisterWith(Features& features) {
    if (FBIsLoggedIn || FBLogin || ShowFacebookDialog) {
        features.SetSocialLogin(std::make_unique<HookedSocial>(*this));
    }
    if (ShowTipsDialog || LoadSpreader || AppUpdateStatus || ShowUpdateDialog) {
        features.SetHomeMessages(std::make_unique<HookedMessages>(*this));
    }
    if (AvatarInfo && ShowProfile) {
        features.SetProfile(std::make_unique<HookedProfile>(*this));
    }
    if (ShowChallenge) {
        features.SetChallenge(std::make_unique<HookedChallenge>(*this));
    }
    if (DailyCheckInStart) {
        features.SetDailyCheckIn(std::make_unique<HookedCheckIn>(*this));
    }
    if (GetWheelState && ShowLuckyWheel) {
        features.SetLuckyWheel(std::make_unique<HookedWheel>(*this));
    }
}

} // namespace Quenbrook::HomeTest
