#include <utility>

#include <gtest/gtest.h>

#include "game/foundation/events/EnumEventSystem.h"
#include "tests/game/home/StartFixture.h"

namespace Quenbrook::HomeTest {
namespace {

using Strings = std::vector<std::string>;

struct SocialFixture : StartFixture {
    bool loggedIn = false;
    Strings calls;
    int linkCode = 0;

    void SetUp() override {
        hooks.FBIsLoggedIn = [this] { return loggedIn; };
        hooks.FBLogin = [this](const std::function<void(int)>& onLinked) { onLinked(linkCode); };
        hooks.ShowFacebookDialog = [this](bool first) {
            calls.push_back(first ? "dialog-first" : "dialog-overwrite");
        };
        hooks.ShowTipsDialog = [this](const std::string& text) { calls.push_back("tips " + text); };
        hooks.SetFaithBindFacebook = [this](bool bound) { calls.push_back(bound ? "bind" : "unbind"); };
    }
};

TEST_F(SocialFixture, ALoggedOutPlayerSeesOneOfTheTwoButtonsDrawnAfreshOnEachVisit) {
    LoadHome();
    Data().SetFacebookGoldReceived(true);
    int facebookVisits = 0;
    for (int visit = 0; visit < 12; ++visit) {
        Load();
        bool facebook = Shown("BtFacebook");
        EXPECT_NE(facebook, Shown("BtMoreGames"));
        facebookVisits += facebook ? 1 : 0;
        if (facebook) {
            EXPECT_FALSE(Shown("FacebookCoin")); // the reward was already handed out
        }
    }
    EXPECT_GT(facebookVisits, 0);
    EXPECT_LT(facebookVisits, 12);

    loggedIn = true;
    Load();
    EXPECT_FALSE(Shown("BtFacebook"));
    EXPECT_TRUE(Shown("BtMoreGames"));
}

TEST_F(SocialFixture, BeforeTheFirstRewardTheButtonOpensTheFirstLoginDialog) {
    LoadHome();
    Manager().RefreshBtns();
    EXPECT_TRUE(Shown("FacebookCoin"));
    B("BtFacebook").Click();
    EXPECT_EQ(calls, (Strings{"dialog-first"}));
    EXPECT_FALSE(Data().FacebookGoldReceived());
}

struct LinkCase {
    int code;
    bool receivedBefore;
    Strings calls;
};

TEST_F(SocialFixture, TheLinkResultDecidesWhatTheLoginShows) {
    // A reward received before is said in a floating tip, in Spanish.
    const std::string already = "tip Ya has recogido esta recompensa";
    auto noteTip = [this] {
        if (Shown("FloatDialog")) {
            calls.insert(calls.begin(), "tip " + TextOf("TipText"));
            Run(1.0f); // the tip floats away, so the next one shows
        }
    };
    const LinkCase cases[] = {
        {2, false, {"dialog-overwrite", "bind"}},
        {1, false, {"bind"}},
        {1, true, {already, "bind"}},
        {0, false, {already, "bind"}},
    };
    LoadHome();
    for (const LinkCase& c : cases) {
        Data().SetFacebookGoldReceived(c.receivedBefore);
        calls.clear();
        Manager().WhenFBLogin(c.code);
        noteTip();
        EXPECT_EQ(calls, c.calls) << c.code << " " << c.receivedBefore;
        // The first link pays its 500 diamonds through the home's reward dialog.
        EXPECT_EQ(Shown("RewardDialog"), c.code == 1 && !c.receivedBefore) << c.code;
        if (Shown("RewardDialog")) {
            N("RewardDialog").SetActive(false);
        }
        EXPECT_TRUE(Data().FacebookGoldReceived());
    }

    // Through the button once the reward has been received: the login runs and pays nothing.
    int diamonds = Data().Diamond();
    linkCode = 1;
    calls.clear();
    B("BtFacebook").Click();
    noteTip();
    EXPECT_EQ(calls, (Strings{already, "bind"}));
    EXPECT_EQ(Data().Diamond(), diamonds);
}

TEST_F(StartFixture, AChallengeReturnOpensTheLobbyInsteadOfTheDailyRoutine) {
    Strings calls;
    bool challengeReturn = false;
    int updateStatus = 2;
    hooks.TakeChallengeToStart = [&] { return std::exchange(challengeReturn, false); };
    hooks.ShowChallenge = [&](bool returning) { calls.push_back(returning ? "lobby-return" : "lobby"); };
    hooks.DailyCheckInStart = [&] { calls.push_back("daily"); };
    hooks.AppUpdateStatus = [&] { return updateStatus; };
    hooks.ShowUpdateDialog = [&](bool forced) {
        calls.push_back(forced ? "update-forced" : "update-optional");
    };
    int taskIconInits = 0;
    struct Counter {
        int* count;
        void On(int, const EventParams& params) {
            *count += params && *params == std::vector<int>{0} ? 1 : 100;
        }
    } counter{&taskIconInits};
    EnumEventSystem::RegisterEvent(TaskEvent::TaskIconInit, EventListener::Make(&counter, &Counter::On));

    LoadHome();
    EXPECT_EQ(calls, (Strings{"daily", "update-forced"}));
    EXPECT_EQ(taskIconInits, 1);

    calls.clear();
    challengeReturn = true;
    Load();
    EXPECT_EQ(calls, (Strings{"lobby-return"}));
    EXPECT_EQ(taskIconInits, 1);

    calls.clear();
    updateStatus = 1;
    Load();
    EXPECT_EQ(calls, (Strings{"daily", "update-optional"}));
    updateStatus = 0;
    calls.clear();
    Load();
    EXPECT_EQ(calls, (Strings{"daily"}));
}

} // namespace
} // namespace Quenbrook::HomeTest
