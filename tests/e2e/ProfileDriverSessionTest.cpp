#include "tests/support/DriverProcess.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/TaskDialogOff.h"

namespace Quenbrook::Testing {
namespace {

using Json = nlohmann::json;

Json StoredList(DriverProcess& game, const std::string& key) {
    const Json answer = game.Send("pref " + key);
    return answer["value"].is_string() ? Json::parse(answer["value"].get<std::string>()) : Json::array();
}

Json MineIn(const Json& list) {
    for (const Json& entry : list) {
        if (entry["IsMe"] == true) {
            return entry;
        }
    }
    return nullptr;
}

TEST(ProfileDriverSession, RefusedNameLockedAvatarAndABoughtOne) {
    auto data = FreshTempDir("profile-session");
    DriverProcess game(data, {"--now", "2026-12-23 09:00:00", "--seed", "7"}); // a Wednesday
    ASSERT_TRUE(game.Started());
    game.Send(kOpenTodaysChest);
    game.Send(kCheckedInToday);
    game.Send("setpref EnglishCurrentChapter int 4");
    game.Send("setpref Diamond int 250");
    ASSERT_TRUE(game.Send("waitfor BtAvatar 10")["ok"]);
    game.Send("wait 3");
    const std::string rival = StoredList(game, "CE_ConstPlayers")[0]["Nick"].get<std::string>();
    ASSERT_FALSE(MineIn(game.Send("challenge week")["list"]).is_null());

    ASSERT_TRUE(game.Send("tap BtAvatar")["ok"]);
    ASSERT_TRUE(game.Send("waitfor GamePlayerPanel/BtConfirm 2")["ok"]);
    game.Send("wait 1");
    EXPECT_EQ(game.Send("get NameInput")["value"], "You");
    // Avatar 2 waits for the check-in; avatar 4 opened itself (its chapter 3 is passed).
    EXPECT_EQ(game.Send("exists AvatarIcon2")["found"], false);
    EXPECT_EQ(game.Send("exists AvatarIcon4/Lock")["found"], false);
    EXPECT_EQ(game.Send("get AvatarIcon5/Lock/ChapterPart")["active"], true);

    // A rival's name is refused and nothing is stored.
    game.Send("type NameInput " + rival);
    game.Send("tap BtConfirm");
    game.Send("wait 0.5");
    EXPECT_EQ(game.Send("get TipText")["text"], "The name appears, please try again!");
    EXPECT_EQ(game.Send("exists GamePlayerPanel/BtConfirm")["found"], true);
    EXPECT_TRUE(game.Send("pref CurrentNickName")["value"].is_null());
    game.Send("wait 1"); // the tip has floated away

    // A new name with an avatar of chapter 5: the name is kept, the avatar is refused with its chapter.
    game.Send("type NameInput   Lucía \"la\" 🙂  ");
    game.Send("tap AvatarIcon5");
    game.Send("tap BtConfirm");
    game.Send("wait 0.5");
    EXPECT_EQ(game.Send("get TipText")["text"], "Se desbloquea en el capítulo 5");
    EXPECT_EQ(game.Send("pref CurrentNickName")["value"], "Lucía \"la\" 🙂");
    EXPECT_TRUE(game.Send("pref CurrentAmAvatorID")["value"].is_null());
    // The rankings follow the stored name at once.
    EXPECT_EQ(MineIn(StoredList(game, "CE_WeekRank"))["Nick"], "Lucía \"la\" 🙂");
    EXPECT_EQ(game.Send("get AvatarNameText")["text"], "Lucía \"la\" 🙂");
    game.Send("wait 1");

    // Avatar 8 costs 200 of the 250 diamonds and closes the panel.
    game.Send("tap AvatarIcon8");
    EXPECT_EQ(game.Send("get AvatarIcon8/SelectFrame")["active"], true);
    game.Send("tap BtConfirm");
    game.Send("wait 1");
    EXPECT_EQ(game.Send("exists GamePlayerPanel/BtConfirm")["found"], false);
    EXPECT_EQ(game.Send("pref CurrentAmAvatorID")["value"], 8);
    EXPECT_EQ(game.Send("pref avatoricon8unlock")["value"], 1);
    EXPECT_EQ(game.Send("pref Diamond")["value"], 50);
    EXPECT_EQ(game.Send("get AvatarNameText")["text"], "Lucía \"la\" 🙂");
    EXPECT_EQ(game.Send("get AvatarIconImage")["picture"], "Avatars/avatar8");
    const Json mine = MineIn(StoredList(game, "CE_WeekRank"));
    ASSERT_FALSE(mine.is_null());
    EXPECT_EQ(mine["Nick"], "Lucía \"la\" 🙂");

    // Opened again, the bought avatar is the selected one and an empty name is refused.
    game.Send("tap BtAvatar");
    ASSERT_TRUE(game.Send("waitfor GamePlayerPanel/BtConfirm 2")["ok"]);
    game.Send("wait 1");
    EXPECT_EQ(game.Send("get AvatarIcon8/SelectFrame")["active"], true);
    game.Send("type NameInput    ");
    game.Send("tap BtConfirm");
    game.Send("wait 0.5");
    EXPECT_EQ(game.Send("get TipText")["text"], "Escribe un nombre");
    EXPECT_EQ(game.Send("pref CurrentNickName")["value"], "Lucía \"la\" 🙂");
    EXPECT_EQ(game.Finish(), 0);
}

TEST(ProfileDriverSession, TheDiceAlternatesNamesAndIgnoresTapsWhileItRolls) {
    auto data = FreshTempDir("profile-dice");
    DriverProcess game(data, {"--now", "2026-12-23 09:00:00", "--seed", "3"});
    ASSERT_TRUE(game.Started());
    game.Send(kOpenTodaysChest);
    game.Send(kCheckedInToday);
    ASSERT_TRUE(game.Send("waitfor BtAvatar 10")["ok"]);
    game.Send("wait 3");
    game.Send("tap BtAvatar");
    ASSERT_TRUE(game.Send("waitfor GamePlayerPanel/BtConfirm 2")["ok"]);
    game.Send("wait 1");
    std::string face = game.Send("get DiceImage")["picture"];
    std::string name = "You";
    for (int roll = 0; roll < 4; ++roll) {
        game.Send("tap BtNameRandom");
        game.Send("wait 1");
        game.Send("tap BtNameRandom"); // impatient: the roll runs on
        EXPECT_EQ(game.Send("get NameInput")["value"], name);
        game.Send("wait 0.8");
        const std::string next = game.Send("get NameInput")["value"];
        const std::string nextFace = game.Send("get DiceImage")["picture"];
        EXPECT_NE(next, name);
        EXPECT_NE(nextFace, face);
        name = next;
        face = nextFace;
    }
    game.Send("tap BtClose");
    game.Send("wait 1");
    EXPECT_TRUE(game.Send("pref CurrentNickName")["value"].is_null());
    EXPECT_EQ(game.Finish(), 0);
}

TEST(ProfileDriverSession, AchievementsFollowTheProgressAndOpenTheirDetail) {
    auto data = FreshTempDir("profile-achievements");
    DriverProcess game(data, {"--now", "2026-12-23 09:00:00", "--seed", "7"});
    ASSERT_TRUE(game.Started());
    game.Send(kOpenTodaysChest);
    game.Send(kCheckedInToday);
    // Chapter 5, level 1, one question passed: 49 questions in all, one short of the first.
    game.Send("setpref EnglishCurrentChapter int 5");
    game.Send("setpref EnglishCurrentOrder int 1");
    ASSERT_TRUE(game.Send("waitfor BtAchievemet 10")["ok"]);
    game.Send("wait 3");
    ASSERT_TRUE(game.Send("tap BtAchievemet")["ok"]);
    ASSERT_TRUE(game.Send("waitfor AchievementDialog/BtClose 2")["ok"]);
    game.Send("wait 1");
    EXPECT_EQ(game.Send("get LevelText")["text"], "Nivel 17");
    EXPECT_EQ(game.Send("get AchievementItem1/ScoreText")["text"], "49/50");
    EXPECT_NEAR(game.Send("get AchievementItem1/FillImage")["fill"].get<double>(), 0.98, 1e-3);
    EXPECT_EQ(game.Send("get AchievementItem2/ScoreText")["text"], "100");
    EXPECT_EQ(game.Send("get AchievementItem2/FillImage")["fill"], 0.0);
    EXPECT_EQ(game.Send("get AchievementItem1/Badge")["picture"], "Achievements/badge1_grey");

    ASSERT_TRUE(game.Send("tap AchievementItem1")["ok"]);
    game.Send("wait 1");
    EXPECT_EQ(game.Send("get AchievementPanel/TipText")["text"], "Supera 50 preguntas para conseguirlo");
    EXPECT_EQ(game.Send("exists AchievementPanel/BtShare")["found"], false);
    // The back key closes the detail first, then the dialog.
    game.Send("key Escape");
    game.Send("wait 0.3");
    EXPECT_EQ(game.Send("exists AchievementPanel/BtClose")["found"], false);
    EXPECT_EQ(game.Send("exists AchievementDialog/BtClose")["found"], true);
    game.Send("key Escape");
    game.Send("wait 0.3");
    EXPECT_EQ(game.Send("exists AchievementDialog/BtClose")["found"], false);

    // One more question and the first is reached, and its link can be shared once.
    game.Send("setpref EnglishCurrentOrder int 2");
    game.Send("tap BtAchievemet");
    game.Send("wait 1");
    EXPECT_EQ(game.Send("get AchievementItem1/ScoreText")["text"], "50");
    EXPECT_EQ(game.Send("get AchievementItem1/Badge")["picture"], "Achievements/badge1");
    EXPECT_EQ(game.Send("get AchievementItem2/ScoreText")["text"], "50/100");
    game.Send("tap AchievementItem1");
    game.Send("wait 1");
    EXPECT_EQ(game.Send("get AchievementPanel/Foreground")["active"], true);
    game.Send("setpref Diamond int 100");
    // The link names the share page of the current chapter. Cancelled on the network's dialog
    // (here by the back key): nothing is paid, the offer stays.
    game.Send("tap AchievementPanel/BtShare");
    ASSERT_TRUE(game.Send("waitfor SocialShare/BtSocialCancel 2")["ok"]);
    EXPECT_EQ(game.Send("get SocialShare/TextLink")["text"], "https://quenbrook.example/s/qb/4.html");
    game.Send("key Escape");
    game.Send("wait 0.3");
    EXPECT_EQ(game.Send("exists SocialShare/BtSocialPost")["found"], false);
    EXPECT_EQ(game.Send("pref Diamond")["value"], 100);
    EXPECT_EQ(game.Send("exists AchievementPanel/BtShare")["found"], true);
    game.Send("tap AchievementPanel/BtShare");
    ASSERT_TRUE(game.Send("waitfor SocialShare/BtSocialPost 2")["ok"]);
    game.Send("tap SocialShare/BtSocialPost");
    game.Send("wait 2");
    EXPECT_EQ(game.Send("pref Diamond")["value"], 120);
    EXPECT_EQ(game.Send("exists AchievementPanel/BtShare")["found"], false);
    EXPECT_EQ(game.Finish(), 0);
}

} // namespace
} // namespace Quenbrook::Testing
