/*
 * Exercises the settings dialog as it opens from the home scene, and the link helper that its
 * rating and feedback buttons lead to. The fixture replaces the Facebook dialog and the platform
 * launcher with recorders, so a test presses a button and then reads what was captured. Reading
 * the recorded events and sound effects empties them, which is why tests sometimes call these
 * readers and ignore the result: the next check then sees just what happened since. The link tests
 * need no scene and build a bare engine of their own.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"

#include "game/foundation/text/LanguageManager.h"
#include "game/home/QuitDialog.h"
#include "game/ui/settings/SettingDialog.h"
#include "game/ui/settings/SettingLinks.h"
#include "tests/game/home/StartFixture.h"

namespace Quenbrook::HomeTest {
namespace {

using Strings = std::vector<std::string>;

struct HomeSettingsTest : StartFixture {
    std::vector<std::vector<std::string>> launched;
    std::vector<bool> facebookForms;

    // The recorders go in before LoadHome, so whatever the scene does while loading already meets
    // them. The launcher returns true, which tells the caller that the address was opened.
    void SetUp() override {
        hooks.ShowFacebookDialog = [this](bool first) { facebookForms.push_back(first); };
        engine.GetPlatform().SetLauncher([this](const std::vector<std::string>& argv) {
            launched.push_back(argv);
            return true;
        });
        LoadHome();
    }
    SettingDialog& Settings() { return *N("SettingDialog").GetComponent<SettingDialog>(); }
    // Takes everything the recorder holds, not just the analytics events, so calls to other
    // services are dropped by this read too.
    std::vector<std::string> EventNames() {
        std::vector<std::string> names;
        for (auto& call : SdkManager::CreateIfMissing().Recorder().Take()) {
            if (call["service"] == "analytics" && call["kind"] == "event") {
                names.push_back(call["name"]);
            }
        }
        return names;
    }
    void Open() {
        B("BtSetting").Click();
        Run(DialogBase::kSettleTime);
    }
};

TEST_F(HomeSettingsTest, TheHomeDialogOffersRatingFeedbackLoginAndTheQuitQuestion) {
    ASSERT_TRUE(Shown("BtSetting"));
    // Loading the scene may have recorded events and effects of its own; both are emptied so that
    // the checks after Open see one click and one event.
    EventNames();
    Effects();
    Open();
    EXPECT_TRUE(Settings().IsOpen());
    EXPECT_EQ(Effects(), (Strings{"Click"}));
    EXPECT_EQ(EventNames(), (Strings{"login:click:setting"}));
    EXPECT_EQ(N("SettingDialog").FindDeep("TextTitle")->GetComponent<Text>()->GetText(),
              LanguageManager::instance->GetTextById(6));
    for (const char* shown : {"BtRate", "BtFeedback", "BtFacebook", "BtQuitGame"}) {
        EXPECT_TRUE(N("SettingDialog").FindDeep(shown)->IsActiveInHierarchy()) << shown;
    }
    for (const char* hidden : {"BtBackHome", "BtContinue", "BtTheme"}) {
        EXPECT_FALSE(N("SettingDialog").FindDeep(hidden)->IsActiveInHierarchy()) << hidden;
    }
    // Logged out, with the login reward still to collect.
    EXPECT_EQ(N("SettingDialog").FindDeep("TextFacebook")->GetComponent<Text>()->GetText(), "LOG IN");
    EXPECT_TRUE(N("SettingDialog").FindDeep("ImgCoin")->IsActiveInHierarchy());
    // The login of a player who has not had its diamonds yet starts from the social dialog's
    // invitation, with the settings out of the way.
    Settings().OnClickBtFacebook();
    EXPECT_EQ(EventNames(), (Strings{"setting:click:login"}));
    EXPECT_EQ(facebookForms, (std::vector<bool>{true}));
    Run(DialogBase::kSettleTime);
    EXPECT_FALSE(Settings().IsOpen());
    Open();
    // Opening the dialog again logs login:click:setting once more; it is dropped here so that the
    // next check holds just the rating and feedback events.
    EventNames();

    Settings().OnClickBtRate();
    Settings().OnClickBtFeedback();
    ASSERT_EQ(launched.size(), 2u);
    // The address is the last launcher argument, whatever command stands before it.
    EXPECT_EQ(launched[0].back(),
              "https://play.google.com/store/apps/details?id=" + engine.GetPlatform().Device().packageId);
    // Searching backwards from position 0 can match just at the very start, so a result of 0 means
    // the address begins with this text. The body after it varies with the device and is left out.
    EXPECT_EQ(launched[1].back().rfind("mailto:support@quenbrook.example?subject=PLAYER_FEEDBACK&body=", 0),
              0u);
    EXPECT_EQ(EventNames(), (Strings{"setting:click:rate", "setting:click:feedback"}));

    // The hand-over is immediate: settings are closed and the quit question is open without any
    // time being run.
    Settings().OnClickBtQuitGame();
    EXPECT_FALSE(Settings().IsOpen());
    EXPECT_TRUE(Manager().DialogQuit().IsOpen());
    EXPECT_EQ(EventNames(), (Strings{"setting:click:back"}));
}

TEST_F(HomeSettingsTest, TheLoginBadgeHidesOnceTheRewardWasReceived) {
    Data().SetFacebookGoldReceived(true);
    Open();
    EXPECT_FALSE(N("SettingDialog").FindDeep("ImgCoin")->IsActiveInHierarchy());
}

TEST(SettingLinks, OnlyMailAndWebAddressesAreOpened) {
    // SettingLinks::Open is given no engine, yet its calls arrive at the launcher set on this one,
    // so the engine has to live as long as the loop.
    Engine engine{EngineSetup{}};
    std::vector<std::string> opened;
    engine.GetPlatform().SetLauncher([&opened](const std::vector<std::string>& argv) {
        opened.push_back(argv.back());
        return true;
    });
    struct Case {
        const char* address;
        bool opens;
    };
    // The last case has a valid address behind a leading space: it is refused, so the scheme must
    // stand at the very first character.
    for (const Case& c : {Case{"mailto:a@b.c?subject=x", true}, Case{"https://example.org/x", true},
                          Case{"http://example.org/", true}, Case{"market://details?id=x", false},
                          Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false},
                          Case{"", false}, Case{" https://example.org", false}}) {
        SCOPED_TRACE(c.address);
        const size_t before = opened.size();
        EXPECT_EQ(SettingLinks::Open(c.address), c.opens);
        // The count shows that a refused address never reached the launcher, which the return
        // value alone would not prove.
        EXPECT_EQ(opened.size(), before + (c.opens ? 1 : 0));
    }
}

TEST(SettingLinks, TheFeedbackMailCarriesTheDeviceFactsEscaped) {
    Engine engine{EngineSetup{}}; // the support address comes from the shipped configuration
    DeviceInfo device;
    device.appVersion = "1.2";
    device.packageId = "com.quenbrook.trivia";
    device.deviceName = "my box & co";
    const std::string body = SettingLinks::FeedbackBody(device);
    EXPECT_NE(body.find("\nVersion:  1.2\nPlatform: "), std::string::npos);
    EXPECT_NE(body.find("\nPackageName: com.quenbrook.trivia\n\nSent from my my box & co"),
              std::string::npos);
    const std::string address = SettingLinks::FeedbackAddress(device);
    // The search starts one past the ampersand that introduces the body parameter. A raw space,
    // line break or ampersand after that point would break or cut short the mail text.
    EXPECT_EQ(address.find_first_of(" \n&", address.find("&body=") + 1), std::string::npos);
    EXPECT_NE(address.find("Sent%20from%20my%20my%20box%20%26%20co"), std::string::npos);
    EXPECT_NE(address.find("%0A%0A%0A%2A%2A%2A"), std::string::npos);
}

} // namespace
} // namespace Quenbrook::HomeTest
