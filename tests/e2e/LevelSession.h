#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/DriverProcess.h"
#include "tests/support/TaskDialogOff.h"

namespace Quenbrook::Testing {

using Json = nlohmann::json;

// A question's record as the shipped catalogue has it; null when there is none.
inline Json QuestionRecord(int chapter, int level, int order) {
    std::ifstream in(std::string(QUEN_SOURCE_DIR) + "/content/config/LevelConfig_ES.json");
    const Json catalogue = Json::parse(in);
    for (const Json& item : catalogue["LevelList"]) {
        if (item["Chapter"] == chapter && item["Level"] == level && item["Order"] == order) {
            return item;
        }
    }
    return Json();
}

// The right answer of a question (its first answer).
inline std::string RightAnswer(int chapter, int level, int order) {
    Json item = QuestionRecord(chapter, level, order);
    return item.is_object() ? item["Answer"][0].get<std::string>() : std::string();
}

// The game in driver mode on a fixed clock and seed, with the steps a level session repeats.
struct LevelSession {
    DriverProcess game;
    explicit LevelSession(const std::filesystem::path& data, const std::string& now = "2026-12-23 10:00:00")
        : game(data, {"--now", now, "--seed", "7"}) {}

    Json Send(const std::string& command) { return game.Send(command); }
    int Pref(const std::string& key) {
        Json value = Send("pref " + key)["value"];
        return value.is_number() ? value.get<int>() : 0;
    }
    // From the home screen into the level, up to the moment its timer runs.
    // Unless told otherwise the player has finished the tutorial, which these sessions do not test.
    void Play(bool pastTutorial = true) {
        if (pastTutorial) {
            ASSERT_EQ(Send("setpref SP_GuideNormal int 1")["ok"], true);
        }
        ASSERT_EQ(Send(kOpenTodaysChest)["ok"], true);
        ASSERT_EQ(Send(kCheckedInToday)["ok"], true);
        ASSERT_EQ(Send("waitfor BtPlay")["ok"], true); // past the cold start's loading bar
        ASSERT_EQ(Send("tap BtPlay")["ok"], true);
        ASSERT_EQ(Send("wait 0.7")["ok"], true);
        ASSERT_EQ(Send("scene")["scene"], "Main");
        ASSERT_EQ(Send("wait 0.9")["ok"], true);
    }
    // The button showing the right answer of the question on screen.
    std::string RightButton(int chapter, int level, int order) {
        std::string right = RightAnswer(chapter, level, order);
        for (int i = 0; i < 4; ++i) {
            Json answer = Send("get Answer" + std::to_string(i) + "/TextAnswer");
            if (answer["ok"] == true && answer["text"] == right) {
                return "Answer" + std::to_string(i);
            }
        }
        return "";
    }
    std::string WrongButton(int chapter, int level, int order) {
        std::string right = RightButton(chapter, level, order);
        return right == "Answer1" ? "Answer2" : "Answer1";
    }
    // The recovery dialog on screen: its video watched to the end brings the question back.
    void RecoverByVideo() {
        ASSERT_EQ(Send("ads rewarded ready")["ok"], true);
        ASSERT_EQ(Send("tap RecoveryDialog/BtRecover")["ok"], true);
        Send("wait 5.2");
        ASSERT_EQ(Send("tap BtAdClose")["ok"], true);
        Send("wait 0.05");
    }
    // The level-complete dialog on screen: once its new piece has landed, on to the next level.
    void Next() {
        Send("wait 1.2");
        ASSERT_EQ(Send("tap LevelCompleteDialog/BtNext")["ok"], true);
        Send("wait 0.1");
        ASSERT_EQ(Send("scene")["scene"], "Main");
        Send("wait 0.9");
    }
    std::string HeadDiamonds() { return Send("get GameHead/Container/BtDiamond/TextDiamond")["text"]; }
};

} // namespace Quenbrook::Testing
