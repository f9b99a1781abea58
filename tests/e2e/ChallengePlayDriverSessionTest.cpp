#include <gtest/gtest.h>

#include <string>

#include "tests/support/DriverProcess.h"
#include "tests/support/TaskDialogOff.h"

namespace Quenbrook::Testing {
namespace {

using Json = nlohmann::json;

std::string TextOf(DriverProcess& game, const std::string& query) {
    const Json answer = game.Send("get " + query);
    return answer.value("text", std::string("<missing>"));
}

// A player on the home screen, the day's chest opened, at `hhmmss` of a Wednesday or of `day`.
struct Session {
    std::filesystem::path data;
    std::string sessionDay;
    DriverProcess game;
    Session(const std::string& tag, const std::string& hhmmss, const std::string& day = "2026-12-23")
        : data(FreshTempDir(tag)), sessionDay(day), game(data, {"--now", day + " " + hhmmss, "--seed", "5"}) {
    }
    void Home(const std::vector<std::string>& prefs = {}) {
        ASSERT_TRUE(game.Started());
        game.Send(kOpenTodaysChest);
        game.Send(CheckedInOn(sessionDay));
        for (const std::string& pref : prefs) {
            game.Send(pref);
        }
        game.Send("wait 3");
    }
    // Opens the lobby and enters the round on show; the countdown starts 5 s after the scene.
    void EnterRound(const std::string& play) {
        EXPECT_TRUE(game.Send("tap BtChallenge")["ok"].get<bool>());
        game.Send("wait 1");
        EXPECT_TRUE(game.Send("tap " + play)["ok"].get<bool>());
        game.Send("wait 0.1");
        EXPECT_EQ(game.Send("scene")["scene"], "Challenge");
    }
};

TEST(ChallengePlayDriverSession, TheLobbyCountsDownToRoundOneAndOpensItAtEight) {
    Session s("challenge-lobby", "07:29:55");
    s.Home();
    s.game.Send("clock \"2026-12-23 07:30:00\"");
    s.game.Send("tap BtChallenge");
    s.game.Send("wait 0.7");
    EXPECT_EQ(TextOf(s.game, "RemainText1"), "30:00");
    EXPECT_EQ(TextOf(s.game, "RemainText2"), "");
    EXPECT_FALSE(s.game.Send("exists PlayButton1")["found"].get<bool>());
    EXPECT_TRUE(s.game.Send("exists SoonButton2")["found"].get<bool>());
    s.game.Send("wait 0.3");
    s.game.Send("log");
    s.game.Send("tap SoonButton1");
    s.game.Send("wait 0.2");
    EXPECT_EQ(s.game.Send("sounds")["effects"].back(), "Click");

    s.game.Send("clock \"2026-12-23 08:00:00\"");
    s.game.Send("wait 1.05");
    EXPECT_EQ(TextOf(s.game, "RemainText1"), "It's going on.");
    EXPECT_TRUE(s.game.Send("get PlayButton1")["interactable"].get<bool>());

    // Without a heart the round stays shut.
    s.game.Send("setpref CE_CurrentHeart int 0");
    s.game.Send("tap PlayButton1");
    s.game.Send("wait 0.5");
    EXPECT_EQ(s.game.Send("scene")["scene"], "Start");
    EXPECT_EQ(s.game.Send("pref CE_CurrentFirst")["value"], Json());
}

TEST(ChallengePlayDriverSession, ARoundEnteredLateRunsToTheWindowPaysPointsAndComesBackOnTheRanks) {
    Session s("challenge-round", "11:27:56");
    s.Home();
    s.EnterRound("PlayButton1");
    // The start-up wait: taps and the back button do nothing.
    s.game.Send("wait 2.5");
    s.game.Send("tap Answer0");
    s.game.Send("tap BtSetting");
    s.game.Send("wait 0.2");
    EXPECT_EQ(s.game.Send("pref CE_CurrentFirst")["value"], 0);
    EXPECT_FALSE(s.game.Send("exists ChallengeResultDialog")["found"].get<bool>());
    s.game.Send("wait 2.3");
    // Entered at 11:28:00 and a little: the round may run to 11:30 only.
    EXPECT_EQ(TextOf(s.game, "TextTime"), "01:55");

    const std::string diamonds = TextOf(s.game, "GameHead/Container/TextDiamond");
    s.game.Send("tap Answer0");
    s.game.Send("wait 2");
    EXPECT_EQ(s.game.Send("pref CE_CurrentFirst")["value"], 5);
    EXPECT_EQ(TextOf(s.game, "TextScore"), "score:5");
    EXPECT_EQ(s.game.Send("pref Diamond")["value"], Json());
    EXPECT_EQ(TextOf(s.game, "GameHead/Container/TextDiamond"), diamonds);

    // The first hint of the day is free.
    s.game.Send("wait 1");
    EXPECT_TRUE(s.game.Send("tap BtnPrompt")["ok"].get<bool>());
    EXPECT_EQ(TextOf(s.game, "TextPrompt"), "1/2");
    s.game.Send("wait 2.5");
    EXPECT_EQ(s.game.Send("pref CE_CurrentFirst")["value"], 10);
    EXPECT_EQ(s.game.Send("pref CE_PromptFree")["value"], 1);

    // The window closes: the round ends on its result.
    EXPECT_TRUE(s.game.Send("waitfor ChallengeResultDialog/BtClose 120")["ok"].get<bool>());
    EXPECT_EQ(TextOf(s.game, "ChallengeResultDialog/TextScore"), "SCORE: 10");
    EXPECT_EQ(TextOf(s.game, "ChallengeResultDialog/TextRight"), "CORRENT: 2");
    EXPECT_EQ(TextOf(s.game, "ChallengeResultDialog/TextWrong"), "WRONG: 0");
    s.game.Send("events");
    s.game.Send("tap ChallengeResultDialog/BtClose");
    s.game.Send("wait 1.5");
    EXPECT_EQ(s.game.Send("scene")["scene"], "Start");
    EXPECT_TRUE(s.game.Send("exists ChallengeRankDialog/Back")["found"].get<bool>());
    // Past 11:30 round 1 is over: the day's first ranking is out.
    EXPECT_EQ(TextOf(s.game, "TextToday"), "TODAY-ROUND1");
    EXPECT_TRUE(s.game.Send("exists RankItem0")["found"].get<bool>());
}

TEST(ChallengePlayDriverSession, TheLastHeartEndsTheRoundAndTheRoundCannotBeEnteredAgain) {
    Session s("challenge-heart", "09:00:00");
    s.Home({"setpref CE_CurrentHeart int 1"});
    s.EnterRound("PlayButton1");
    s.game.Send("wait 5.5");
    s.game.Send("tap Answer1");
    s.game.Send("wait 2");
    EXPECT_EQ(TextOf(s.game, "TextHeart"), "0");
    EXPECT_TRUE(s.game.Send("exists ChallengeResultDialog/BtClose")["found"].get<bool>());
    EXPECT_EQ(TextOf(s.game, "ChallengeResultDialog/TextWrong"), "WRONG: 1");
    EXPECT_EQ(TextOf(s.game, "ChallengeResultDialog/TextRank"), "RANK: -");
    // The back key closes the result as its button does.
    s.game.Send("key Escape");
    s.game.Send("wait 1.5");
    EXPECT_EQ(s.game.Send("scene")["scene"], "Start");
    s.game.Send("tap ChallengeRankDialog/Back");
    s.game.Send("wait 0.5");
    EXPECT_FALSE(s.game.Send("get PlayButton1")["interactable"].get<bool>());
}

TEST(ChallengePlayDriverSession, RoundTwoAfterTheFreeHintsPaysOneHundredFiftyDiamonds) {
    Session s("challenge-paid-hint", "20:10:00");
    s.Home({"setpref CE_PromptFree int 0", "setpref CE_CurrentFirst int 40"});
    s.EnterRound("PlayButton2");
    s.game.Send("wait 6");
    EXPECT_TRUE(s.game.Send("exists TextPromptCost")["found"].get<bool>());
    EXPECT_TRUE(s.game.Send("tap BtnPrompt")["ok"].get<bool>());
    s.game.Send("wait 0.1");
    EXPECT_EQ(s.game.Send("pref Diamond")["value"], 350);
    s.game.Send("wait 2.5");
    EXPECT_EQ(s.game.Send("pref CE_CurrentNext")["value"], 5);
    // Too few diamonds for the second: nothing is charged, nothing is hinted.
    s.game.Send("setpref Diamond int 100");
    EXPECT_TRUE(s.game.Send("tap BtnPrompt")["ok"].get<bool>());
    s.game.Send("wait 0.1");
    EXPECT_EQ(s.game.Send("pref Diamond")["value"], 100);
    EXPECT_EQ(s.game.Send("pref CE_PromptCount")["value"], 1);
}

// On a Sunday, the stored week ranking with the player moved to `place`.
void PlayerAtWeekPlace(DriverProcess& game, int place) {
    ASSERT_EQ(game.Send("challenge")["status"], "WEEK_DAY");
    Json week = Json::parse(game.Send("pref CE_WeekRank")["value"].get<std::string>());
    Json* mine = nullptr;
    Json* other = nullptr;
    for (Json& entry : week) {
        if (entry["IsMe"].get<bool>()) {
            mine = &entry;
        } else if (entry["Rank"] == place) {
            other = &entry;
        }
    }
    ASSERT_TRUE(mine && other);
    for (const char* field : {"Nick", "IsMe", "Role", "AvatarID"}) {
        std::swap((*mine)[field], (*other)[field]);
    }
    game.Send("setpref CE_WeekRank string " + week.dump());
}

TEST(ChallengePlayDriverSession, OnSundayWeekPlaceTwoOpensItsBoxAndPlaceSevenIsPaidAtOnce) {
    {
        Session s("challenge-box", "10:00:00", "2026-12-27");
        s.Home();
        PlayerAtWeekPlace(s.game, 2);
        s.game.Send("tap BtChallenge");
        s.game.Send("wait 1");
        s.game.Send("tap Rank");
        s.game.Send("wait 0.2");
        EXPECT_EQ(TextOf(s.game, "TextDay"), "Sunday");
        EXPECT_EQ(TextOf(s.game, "TextWeek"), "THIS WEEK");
        // The box of place 2 flies in by itself after a second.
        EXPECT_TRUE(s.game.Send("waitfor ChallengeBoxDialog/ImageBox 2")["ok"].get<bool>());
        s.game.Send("wait 0.8");
        EXPECT_TRUE(s.game.Send("tap ChallengeBoxDialog/ImageBox")["ok"].get<bool>());
        s.game.Send("wait 1.2");
        EXPECT_EQ(TextOf(s.game, "RewardItem2/TextNum"), "x200");
        EXPECT_TRUE(s.game.Send("tap BtConfirm")["ok"].get<bool>());
        s.game.Send("wait 2.5");
        EXPECT_EQ(s.game.Send("pref Diamond")["value"], 700);
        EXPECT_EQ(s.game.Send("pref CE_WeekRankGot")["value"], 1);
        EXPECT_FALSE(s.game.Send("exists ChallengeBoxDialog/ImageBox")["found"].get<bool>());
    }
    Session s("challenge-week-seven", "10:00:00", "2026-12-27");
    s.Home();
    PlayerAtWeekPlace(s.game, 7);
    s.game.Send("tap BtChallenge");
    s.game.Send("wait 1");
    s.game.Send("tap Rank");
    s.game.Send("wait 1.5");
    EXPECT_FALSE(s.game.Send("exists ChallengeBoxDialog/BtConfirm")["found"].get<bool>());
    EXPECT_TRUE(s.game.Send("tap RankItem6/GiftButton")["ok"].get<bool>());
    s.game.Send("wait 1.5");
    EXPECT_EQ(s.game.Send("pref Diamond")["value"], 570);
    EXPECT_EQ(s.game.Send("pref CE_WeekRankGot")["value"], 1);
    EXPECT_FALSE(s.game.Send("get RankItem6/GiftButton")["interactable"].get<bool>());
}

} // namespace
} // namespace Quenbrook::Testing
