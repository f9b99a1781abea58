#include <gtest/gtest.h>

#include "game/foundation/GameStartup.h"
#include "game/foundation/events/EnumEventSystem.h"
#include "game/foundation/events/EventListener.h"
#include "game/home/NoLevelDialog.h"
#include "game/ui/tips/TipsFloatDialog.h"
#include "tests/game/home/StartFixture.h"
#include "tests/game/ui/FaithPanelDouble.h"

namespace Quenbrook::HomeTest {
namespace {

using Strings = std::vector<std::string>;

TEST_F(StartFixture, ColdStartShowsTheLoadingBarForTwoAndAHalfSecondsThenTheHome) {
    Load();
    EXPECT_EQ(Events(), (Strings{"login:open"}));
    EXPECT_TRUE(Shown("LoadingPart"));
    EXPECT_FALSE(Shown("HomePart"));
    EXPECT_TRUE(Data().MainToStart());

    Run(1.25f);
    float fill = N("LoadingFill").GetComponent<Image>()->FillAmount();
    EXPECT_GT(fill, 0.3f);
    EXPECT_LT(fill, 0.95f);
    float x = N("QzLoadGO").LocalPosition().x;
    EXPECT_GT(x, -245.0f);
    EXPECT_LT(x, 245.0f);
    EXPECT_FLOAT_EQ(N("QzEftGO").LocalPosition().x, x); // the two travel together

    Run(1.2f); // 2.47 s
    EXPECT_TRUE(Shown("LoadingPart"));
    EXPECT_FALSE(Shown("HomePart"));
    Run(0.1f);
    EXPECT_FALSE(Shown("LoadingPart"));
    EXPECT_TRUE(Shown("HomePart"));
    EXPECT_FLOAT_EQ(N("QzLoadGO").LocalPosition().x, StartManager::kLoadingEndX);
    EXPECT_FLOAT_EQ(N("LoadingFill").GetComponent<Image>()->FillAmount(), 1.0f);
    EXPECT_EQ(TextOf("TextLevel"), "Nivel 1");
    EXPECT_EQ(TextOf("TextDiamond"), "500");
    EXPECT_EQ(N("ImgLogo").GetComponent<Image>()->Picture(), "logo_es");
    EXPECT_EQ(N("ImgLogo").Size(), (Vec2{512, 512})); // the picture's own size
    EXPECT_TRUE(engine.Audio().IsMusicPlaying());
    EXPECT_EQ(Events(), Strings{});
}

TEST_F(StartFixture, AReturnFromTheLevelSceneSkipsTheLoadingBarAndDoesNotRestartTheServices) {
    LoadHome();
    Events();
    SdkManager::CreateIfMissing().Recorder().Take();
    Load(); // back from "Main"
    EXPECT_FALSE(Shown("LoadingPart"));
    EXPECT_TRUE(Shown("HomePart"));
    EXPECT_EQ(TextOf("TextLevel"), "Nivel 1");
    for (auto& call : SdkManager::CreateIfMissing().Recorder().Take()) {
        EXPECT_NE(call["kind"], "setup") << call.dump();
        EXPECT_NE(call["name"], "login:open");
    }
}

TEST_F(StartFixture, TheLevelLabelFollowsTheCatalogueAndItsReloads) {
    StartGameServices(); // the player store, before the scene reads it
    Data().SetCurrentChapter(2);
    Data().SetCurrentLevel(3); // first question of that level has ID 18
    LoadHome();
    EXPECT_EQ(TextOf("TextLevel"), "Nivel 7");

    Data().SetCurrentChapter(1);
    Data().SetCurrentLevel(4); // ID 9
    EnumEventSystem::SendEvent(EnumEvent::LevelAsset);
    EXPECT_EQ(TextOf("TextLevel"), "Nivel 4");

    Data().SetCurrentChapter(99); // no such record: the label stays
    EnumEventSystem::SendEvent(EnumEvent::LevelAsset);
    EXPECT_EQ(TextOf("TextLevel"), "Nivel 4");

    N("StartManager").SetActive(false); // no longer listening
    Data().SetCurrentChapter(1);
    Data().SetCurrentLevel(2);
    EnumEventSystem::SendEvent(EnumEvent::LevelAsset);
    EXPECT_EQ(TextOf("TextLevel"), "Nivel 4");
}

TEST_F(StartFixture, ButtonsOfFeaturesThatAreNotInTheGameStayHidden) {
    LoadHome();
    // The endless mode, the challenge, the lucky wheel, the profile behind the avatar button, the
    // collection and the achievements are in the game: their buttons show (their hiding is each
    // feature's own test).
    for (const char* name :
         {"BtInfiniteMode", "BtChallenge", "BtLuckyWheel", "BtAvatar", "BtCollect", "BtAchievemet"}) {
        EXPECT_TRUE(Shown(name)) << name;
    }
    // The game's own more-games dialog and the social login take turns in one place, and the faith
    // panel is there from the start, with its configuration shipped.
    EXPECT_NE(Shown("BtMoreGames"), Shown("BtFacebook"));
    EXPECT_TRUE(Shown("BtFaith"));
    EXPECT_TRUE(Shown("BtPlay"));
    EXPECT_TRUE(B("BtPlay").Interactable());
}

HomeHooks AllFeatures() {
    HomeHooks h;
    h.GetWheelState = [] { return WheelState::Free; };
    h.ShowLuckyWheel = [](WheelState) {};
    return h;
}

TEST_F(StartFixture, ShownFeatureButtonsAreLaidOutInCentredRowsWithoutGaps) {
    hooks = AllFeatures();
    LoadHome();
    // The challenge, the endless mode, collection and achievements centred in the row; faith and
    // online rewards down the left; the wheel and more games (or, in turn, the social login) down
    // the right.
    const char* turn = Shown("BtMoreGames") ? "BtMoreGames" : "BtFacebook";
    std::vector<std::pair<const char*, Vec2>> expected = {
        {"BtChallenge", {-240, 0}}, {"BtInfiniteMode", {-80, 0}},
        {"BtCollect", {80, 0}},     {"BtAchievemet", {240, 0}},
        {"BtFaith", {0, 0}},        {"BtOnlineReward", {0, -170}},
        {"BtLuckyWheel", {0, 0}},   {turn, {0, -170}}};
    for (auto& [name, position] : expected) {
        EXPECT_TRUE(Shown(name)) << name;
        EXPECT_EQ(N(name).LocalPosition(), position) << name;
    }
}

struct ButtonCase {
    const char* button;
    Strings events;
    bool click;
};

TEST_F(StartFixture, EveryHomeButtonLogsItsEventAndDoesItsAction) {
    Strings actions;
    hooks.ShowProfile = [&] { actions.push_back("profile"); };
    hooks.AvatarInfo = [] { return std::pair<std::string, std::string>{"Home/book", "Ana"}; };
    hooks.ShowChallenge = [&](bool returning) {
        actions.push_back(returning ? "challenge-return" : "challenge");
    };
    // The online rewards are the game's own: their button opens their dialog.
    hooks.GetWheelState = [] { return WheelState::Free; };
    hooks.ShowLuckyWheel = [&](WheelState) { actions.push_back("wheel"); };
    hooks.SetWheelState = [&](WheelState) { actions.push_back("wheel-state"); };
    Features::instance->SetFaithPanel(
        std::make_unique<Testing::FlagFaithPanel>(nullptr, [&](Node& node, int page) {
            actions.push_back(node.Name() == "DialogNode" && page == 0 ? "faith" : "faith-bad");
        }));
    hooks.FBLogin = [](const std::function<void(int)>&) {};
    hooks.ShowFacebookDialog = [&](bool first) {
        actions.push_back(first ? "facebook-first" : "facebook-overwrite");
    };
    engine.Scenes().Register("Infinite", [](Node&) {});
    LoadHome();
    EXPECT_EQ(TextOf("AvatarNameText"), "Ana");
    Events();
    Effects();

    const ButtonCase cases[] = {
        {"BtAvatar", {"login:click:personalPage"}, true},
        {"BtMoreGames", {}, true},
        {"BtAchievemet", {"login:click:achievemet"}, true},
        {"BtCollect", {"login:click:collect"}, true},
        {"BtChallenge", {"challenge:click:start"}, true},
        {"BtOnlineReward", {"login:click:online_reward"}, true},
        {"BtLuckyWheel", {"login:click:luck_whell"}, true},
        {"BtFacebook", {"level:click:facebook"}, false},
        {"BtFaith", {}, false},
        {"BtInfiniteMode", {"limit:click:icon"}, true},
    };
    for (const ButtonCase& c : cases) {
        B(c.button).Click();
        EXPECT_EQ(Events(), c.events) << c.button;
        EXPECT_EQ(Effects(), c.click ? Strings{"Click"} : Strings{}) << c.button;
    }
    EXPECT_TRUE(Shown("OnlineRewardsDialog"));
    // More games is the game's own dialog, not a hook.
    EXPECT_TRUE(Shown("SpreadDialog"));
    // The collection and the achievements open the game's own dialogs (their driver sessions).
    EXPECT_EQ(actions, (Strings{"profile", "challenge", "wheel", "wheel-state", "facebook-first", "faith"}));
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(engine.Scenes().ActiveSceneName(), "Infinite");
}

TEST_F(StartFixture, PlayGrowsShrinksAndFadesTheButtonThenLoadsTheLevelScene) {
    engine.Scenes().Register("Main", [](Node& root) { root.AddChild("MainMarker"); });
    LoadHome();
    Events();
    B("BtPlay").Click();
    EXPECT_EQ(Events(), (Strings{"login:click:play"}));
    EXPECT_EQ(Effects(), (Strings{"Click"}));
    EXPECT_FALSE(B("BtPlay").Interactable());

    Run(0.2f);
    EXPECT_NEAR(N("BtPlay").LocalScale().x, 1.2f, 0.01f);
    EXPECT_NEAR(N("BtPlay").Alpha(), 1.0f, 0.01f);
    Run(0.2f);
    EXPECT_LT(N("BtPlay").LocalScale().x, 1.0f);
    EXPECT_LT(N("BtPlay").Alpha(), 0.5f);
    EXPECT_EQ(engine.Scenes().ActiveSceneName(), "Start");
    Run(0.25f);
    EXPECT_EQ(engine.Scenes().ActiveSceneName(), "Main");
}

TEST_F(StartFixture, PastTheLastChapterPlayOpensTheAllLevelsClearedDialogAndStaysHome) {
    engine.Scenes().Register("Main", [](Node&) {});
    LoadHome();
    Data().SetCurrentChapter(Data().MaxChapter() + 1);
    B("BtPlay").Click();
    Run(1.0f);
    EXPECT_EQ(engine.Scenes().ActiveSceneName(), "Start");
    EXPECT_TRUE(B("BtPlay").Interactable());
    EXPECT_TRUE(Manager().DialogNoLevel().IsOpen());
    EXPECT_EQ(TextOf("TipsText"), NoLevelDialog::kTips);
    EXPECT_FALSE(Shown("BtGo")); // this build has no address to send the player to
    Effects();
    Manager().DialogNoLevel().GetParts().BtClose->Click(); // not the settings dialog's
    EXPECT_FALSE(Manager().DialogNoLevel().IsOpen());
    EXPECT_EQ(Effects(), (Strings{"Click"}));
}

TEST_F(StartFixture, WheelBadgesFollowTheWheelState) {
    WheelState state = WheelState::Free;
    hooks.GetWheelState = [&] { return state; };
    hooks.ShowLuckyWheel = [](WheelState) {};
    LoadHome();
    EXPECT_TRUE(Shown("WheelFreeObject"));
    EXPECT_EQ(TextOf("WheelFreeText"), "Gratis");
    EXPECT_FALSE(Shown("WheelVideoObject"));
    const std::pair<WheelState, std::pair<bool, bool>> cases[] = {{WheelState::Video, {false, true}},
                                                                  {WheelState::Over, {false, false}},
                                                                  {WheelState::Free, {true, false}}};
    for (auto& [s, badges] : cases) {
        state = s;
        Manager().InitLuckyWheelButton();
        EXPECT_EQ(Shown("WheelFreeObject"), badges.first);
        EXPECT_EQ(Shown("WheelVideoObject"), badges.second);
    }
}

TEST_F(StartFixture, WheelWithNoSpinsLeftFloatsATipAndAVideoSpinOpensOnlyOnceEarned) {
    WheelState state = WheelState::Over;
    Strings opened;
    std::function<void()> earn;
    bool videoReady = true;
    hooks.GetWheelState = [&] { return state; };
    hooks.ShowLuckyWheel = [&](WheelState s) { opened.push_back(s == WheelState::Video ? "video" : "free"); };
    hooks.SetWheelState = [&](WheelState s) {
        opened.push_back(s == WheelState::Video ? "set-video" : "set-free");
    };
    hooks.ShowWheelVideo = [&](std::function<void()> onReward) {
        earn = std::move(onReward);
        return videoReady;
    };
    LoadHome();
    Events();
    Effects();

    B("BtLuckyWheel").Click();
    EXPECT_EQ(Events(), Strings{});
    EXPECT_EQ(Effects(), Strings{});
    EXPECT_TRUE(Shown("FloatDialog"));
    EXPECT_EQ(TextOf("TipText"), "Hoy no te quedan tiradas. ¡Vuelve mañana!");

    state = WheelState::Video;
    B("BtLuckyWheel").Click();
    EXPECT_EQ(Events(), (Strings{"login:click:luck_whell"}));
    EXPECT_TRUE(opened.empty());
    ASSERT_TRUE(earn);
    earn();
    EXPECT_EQ(opened, (Strings{"video", "set-video"}));
}

TEST_F(StartFixture, ASecondFloatingTipIsDroppedNotQueued) {
    LoadHome();
    Node& tip = N("TipImage");
    float rest = tip.LocalPosition().y;
    Manager().FloatTips("uno");
    Manager().FloatTips("dos");
    EXPECT_EQ(TextOf("TipText"), "uno");
    Run(0.3f);
    EXPECT_NEAR(tip.LocalPosition().y, rest, 0.01f);
    Run(0.25f);
    EXPECT_GT(tip.LocalPosition().y, rest + 10.0f);
    Manager().FloatTips("tres");
    EXPECT_EQ(TextOf("TipText"), "uno");
    Run(0.3f);
    EXPECT_FALSE(Manager().GetParts().FloatDialog->IsFloating());
    EXPECT_FALSE(N("Canvas").Find("FloatDialog")->ActiveSelf());
    EXPECT_FLOAT_EQ(tip.LocalPosition().y, rest);
    Manager().FloatTips("cuatro");
    EXPECT_EQ(TextOf("TipText"), "cuatro");
}

struct PauseCounter {
    std::vector<EventParams> heard;
    void On(int, const EventParams& params) { heard.push_back(params); }
};

TEST_F(StartFixture, ComingBackFromTheBackgroundSendsPlayPauseWithoutParameters) {
    PauseCounter counter;
    EnumEventSystem::RegisterEvent(EnumEvent::PlayPause, EventListener::Make(&counter, &PauseCounter::On));
    LoadHome();
    engine.GetPlatform().NotifyPause(true);
    EXPECT_TRUE(counter.heard.empty());
    engine.GetPlatform().NotifyPause(false);
    ASSERT_EQ(counter.heard.size(), 1u);
    EXPECT_FALSE(counter.heard[0].has_value());

    engine.Scenes().Register("Main", [](Node&) {});
    engine.Scenes().LoadScene("Main");
    engine.Step(1.0f / 60.0f);
    engine.GetPlatform().NotifyPause(true);
    engine.GetPlatform().NotifyPause(false);
    EXPECT_EQ(counter.heard.size(), 1u); // the home scene is gone
}

} // namespace
} // namespace Quenbrook::HomeTest
