#include "tests/support/DriverProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Quenbrook::Testing {
namespace {

using Json = nlohmann::json;

// The endless game as a player plays it from the home screen, reading the truth of each
// statement from the line the game logs when it draws one.
struct InfiniteSession {
    DriverProcess game;
    bool lastTruth = false;
    explicit InfiniteSession(const std::filesystem::path& data)
        : game(data, {"--now", "2026-12-23 10:00:00", "--seed", "7"}) {}

    Json Send(const std::string& command) { return game.Send(command); }
    // From the home screen into a game whose answers can be tapped.
    void Start() {
        ASSERT_EQ(Send("setpref SP_GuideNormal int 1")["ok"], true);
        ASSERT_EQ(Send("waitfor BtInfiniteMode")["ok"], true);
        ASSERT_EQ(Send("tap BtInfiniteMode")["hit"], "Canvas/HomePart/FeatureRow/BtInfiniteMode");
        ASSERT_EQ(Send("wait 1")["ok"], true);
        ASSERT_EQ(Send("scene")["scene"], "Infinite");
        ReadDraws();
    }
    // The draws logged since the last look; the latest decides the statement on screen.
    int ReadDraws() {
        int draws = 0;
        const Json log = Send("log");
        for (const Json& line : log["lines"]) {
            const std::string text = line.get<std::string>();
            if (text.starts_with("-------Level---")) {
                ++draws;
                lastTruth = text.ends_with("True");
            }
        }
        return draws;
    }
    void AnswerRight() {
        ASSERT_EQ(Send(lastTruth ? "tap AnswerTrueButton" : "tap AnswerFalseButton")["ok"], true);
        ASSERT_EQ(ReadDraws(), 1); // the next statement is drawn at once
        Send("wait 1.1");          // its transition
    }
    float Bar() { return Send("get InfiniteTimeSlider")["value"].get<float>(); }
    std::vector<std::string> EventNames() {
        std::vector<std::string> names;
        const Json answer = Send("events");
        for (const Json& e : answer["events"]) {
            if (e["service"] == "analytics") {
                names.push_back(e["name"]);
            }
        }
        return names;
    }
    static bool Has(const std::vector<std::string>& names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    }
};

TEST(InfiniteDriverSession, AGameFromTheHomeButtonThroughTheExtraLifeToTheEndPanelAndANewGame) {
    auto data = FreshTempDir("infinite-session");
    InfiniteSession s(data);
    ASSERT_TRUE(s.game.Started());
    s.Start();
    EXPECT_TRUE(InfiniteSession::Has(s.EventNames(), "limit:click:icon"));
    EXPECT_EQ(s.Send("get GameHead/Container/TextLevel")["ok"], false); // no level label here
    s.AnswerRight();
    s.AnswerRight();
    EXPECT_EQ(s.Send("get ScoreText")["text"], "70");
    const int diamonds = s.Send("pref Diamond")["value"].get<int>();
    EXPECT_GE(diamonds, 500 + 4);

    // Three empty bars take the three hearts; the offer of one more comes.
    ASSERT_EQ(s.Send("waitfor InfiniteAddLifePanel 35")["ok"], true);
    EXPECT_EQ(s.Send("get HeartImage0")["picture"], "Infinite/heart_lost");
    EXPECT_EQ(s.Send("get TitleText")["text"], "Vida extra");
    ASSERT_EQ(s.Send("ads rewarded ready")["ok"], true);
    ASSERT_EQ(s.Send("tap GetButton")["ok"], true);
    s.Send("wait 6"); // the video runs past the offer's five seconds without ending the game
    ASSERT_EQ(s.Send("tap BtAdClose")["ok"], true);
    s.Send("wait 0.1");
    EXPECT_EQ(s.Send("exists InfiniteAddLifePanel")["found"], false);
    EXPECT_EQ(s.Send("get LightHeart")["active"], true);
    EXPECT_TRUE(InfiniteSession::Has(s.EventNames(), "limit:click:life_get"));
    // The second end of the last heart goes straight to the end panel.
    ASSERT_EQ(s.Send("waitfor InfiniteAccountPanel 11")["ok"], true);
    EXPECT_EQ(s.Send("exists InfiniteAddLifePanel")["found"], false);
    EXPECT_EQ(s.Send("get HighScoreObject")["active"], true);
    EXPECT_EQ(s.Send("get CurrentScore0")["picture"], "Infinite/num_7");
    EXPECT_EQ(s.Send("get HighScore0")["picture"], "Infinite/num_0");
    EXPECT_EQ(s.Send("pref infinitemodehighscore")["value"], 70);
    // The panel covers the props: nothing is paid while the game is over.
    EXPECT_EQ(s.Send("tap DropPassLevelButton")["ok"], false);
    EXPECT_EQ(s.Send("pref Diamond")["value"], diamonds);

    ASSERT_EQ(s.Send("tap NewGameButton")["ok"], true);
    s.Send("wait 1");
    EXPECT_EQ(s.Send("scene")["scene"], "Infinite");
    EXPECT_EQ(s.Send("get ScoreText")["text"], "0");
    EXPECT_EQ(s.Send("exists InfiniteAccountPanel")["found"], false);
    EXPECT_EQ(s.ReadDraws(), 1);
    EXPECT_TRUE(InfiniteSession::Has(s.EventNames(), "limit:click:retry"));
}

TEST(InfiniteDriverSession, TheSettingsDialogHoldsTheBarAndTheBackKeyOpensIt) {
    auto data = FreshTempDir("infinite-settings");
    InfiniteSession s(data);
    ASSERT_TRUE(s.game.Started());
    s.Start();
    s.Send("wait 1");
    ASSERT_EQ(s.Send("tap BtSetting")["ok"], true);
    s.Send("wait 0.7");
    const float held = s.Bar();
    s.Send("wait 3");
    EXPECT_FLOAT_EQ(s.Bar(), held);
    ASSERT_EQ(s.Send("tap BtContinue")["ok"], true);
    s.Send("wait 1");
    EXPECT_LT(s.Bar(), held - 0.5f);
    const std::vector<std::string> names = s.EventNames();
    EXPECT_TRUE(InfiniteSession::Has(names, "limit:click:pause"));
    EXPECT_TRUE(InfiniteSession::Has(names, "limit:click:resume"));

    // The impatient player: the back key pauses too, and a tap on an answer behind the dialog
    // answers nothing.
    ASSERT_EQ(s.Send("key Escape")["ok"], true);
    s.Send("wait 0.7");
    EXPECT_EQ(s.Send("get SettingDialog")["active"], true);
    EXPECT_EQ(s.Send("tap AnswerTrueButton")["ok"], false);
    EXPECT_EQ(s.ReadDraws(), 0);
}

TEST(InfiniteDriverSession, TheRecordSurvivesAKillAndTheNextGameShowsIt) {
    auto data = FreshTempDir("infinite-kill");
    {
        InfiniteSession s(data);
        ASSERT_TRUE(s.game.Started());
        s.Start();
        s.AnswerRight();
        ASSERT_EQ(s.Send("waitfor InfiniteAddLifePanel 35")["ok"], true);
        ASSERT_EQ(s.Send("ads interstitial ready")["ok"], true);
        ASSERT_EQ(s.Send("tap SkipButton")["ok"], true);
        ASSERT_EQ(s.Send("get InfiniteAccountPanel")["active"], true);
        EXPECT_TRUE(InfiniteSession::Has(s.EventNames(), "limit:click:life_skip"));
        // The declined offer brings its interstitial, once: the cool-down keeps the next one away.
        EXPECT_EQ(s.Send("pref showadinterstitialcount")["value"], 1);
        s.game.Kill(); // no quit, no goodbye
    }
    InfiniteSession again(data);
    ASSERT_TRUE(again.game.Started());
    EXPECT_EQ(again.Send("pref infinitemodehighscore")["value"], 30);
    again.Start();
    ASSERT_EQ(again.Send("waitfor InfiniteAddLifePanel 35")["ok"], true);
    ASSERT_EQ(again.Send("ads interstitial none")["ok"], true);
    ASSERT_EQ(again.Send("tap SkipButton")["ok"], true);
    EXPECT_EQ(again.Send("exists HighScoreObject")["found"], false);
    EXPECT_EQ(again.Send("get HighScore0")["picture"], "Infinite/num_3");
    EXPECT_EQ(again.Send("get HighScore1")["picture"], "Infinite/num_0");
    ASSERT_EQ(again.Send("tap HomeButton")["ok"], true);
    again.Send("wait 1");
    EXPECT_EQ(again.Send("scene")["scene"], "Start");
}

} // namespace
} // namespace Quenbrook::Testing
