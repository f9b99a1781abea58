#include "tests/e2e/LevelSession.h"

#include <gtest/gtest.h>

#include <string>

namespace Quenbrook::Testing {
namespace {

bool Shown(LevelSession& s, const std::string& query) {
    return s.Send("exists " + query)["found"] == true;
}

std::string Timer(LevelSession& s) {
    return s.Send("get TimeCount/Container/ImgTen")["picture"].dump() +
           s.Send("get TimeCount/Container/ImgOne")["picture"].dump();
}

int Props(LevelSession& s) {
    return s.Pref("PropHint") + s.Pref("PropDeleteAnswer");
}

void OpenCollection(LevelSession& s) {
    ASSERT_EQ(s.Send("tap BtCollect")["ok"], true);
    ASSERT_EQ(s.Send("waitfor CollectDialog/BtClose 2")["ok"], true);
    s.Send("wait 0.8");
}

TEST(CollectionDriverSession, AGiftOpensOnceAndAFinishedChapterShowsItsReview) {
    LevelSession s(FreshTempDir("collection-gift"));
    s.Send(kOpenTodaysChest);
    s.Send(kCheckedInToday);
    s.Send("setpref EnglishCurrentChapter int 4");
    s.Send("setpref Diamond int 100");
    s.Send("setpref PropHint int 1");
    s.Send("setpref PropDeleteAnswer int 1");
    ASSERT_EQ(s.Send("waitfor BtCollect 10")["ok"], true);
    s.Send("wait 3");
    const int props = Props(s);
    OpenCollection(s);

    // In chapter 4 the gift after chapter 3 is ready; the one after chapter 5 is not.
    EXPECT_EQ(s.Send("get Gift0/GiftSpine")["active"], true);
    EXPECT_FALSE(Shown(s, "Gift1/GiftSpine"));
    ASSERT_EQ(s.Send("tap Gift1")["ok"], true);
    s.Send("wait 0.5");
    EXPECT_EQ(s.Send("get TipText")["text"], "Se desbloquea en el capítulo 5");
    EXPECT_EQ(s.Pref("collectgift1state"), 0);
    s.Send("wait 1");

    ASSERT_EQ(s.Send("tap Gift0")["ok"], true);
    EXPECT_EQ(s.Pref("collectgift0state"), 1);
    s.Send("wait 0.8");
    EXPECT_TRUE(Shown(s, "RewardDialog/BtOK"));
    EXPECT_EQ(s.Pref("Diamond"), 203);
    EXPECT_EQ(Props(s), props + 1);
    ASSERT_EQ(s.Send("tap RewardDialog/BtOK")["ok"], true);
    s.Send("wait 2");
    EXPECT_FALSE(Shown(s, "RewardDialog/BtOK"));
    // The gift has gone and nothing paid twice; chapter 4 closes the gap it left.
    EXPECT_FALSE(Shown(s, "Gift0"));
    EXPECT_EQ(s.Pref("Diamond"), 203);
    EXPECT_EQ(s.Send("get Collect3/BgImage")["active"], true);

    // Closed and opened again, the opened gift stays away.
    ASSERT_EQ(s.Send("tap CollectDialog/BtClose")["ok"], true);
    s.Send("wait 0.5");
    EXPECT_FALSE(Shown(s, "CollectDialog"));
    OpenCollection(s);
    EXPECT_FALSE(Shown(s, "Gift0"));
    EXPECT_EQ(s.Pref("Diamond"), 203);

    // A finished chapter shows its twelve questions, each right answer with its passage.
    ASSERT_EQ(s.Send("tap Collect0")["ok"], true);
    s.Send("wait 0.8");
    EXPECT_TRUE(Shown(s, "QuestionItem11"));
    EXPECT_EQ(s.Send("get QuestionItem0/RightText")["text"], RightAnswer(1, 1, 1));
    EXPECT_EQ(s.Send("get QuestionItem0/RefText")["text"], QuestionRecord(1, 1, 1)["Ref"]);
    EXPECT_EQ(s.Send("get QuestionItem0/LevelText")["text"], "1_1");
    // The back key closes the review and leaves the collection open.
    ASSERT_EQ(s.Send("key Escape")["ok"], true);
    s.Send("wait 0.3");
    EXPECT_FALSE(Shown(s, "QuestionItem0"));
    EXPECT_TRUE(Shown(s, "CollectDialog/BtClose"));

    // The current chapter at its start has nothing to review yet; a locked one does not open.
    ASSERT_EQ(s.Send("tap Collect3")["ok"], true);
    s.Send("wait 0.8");
    EXPECT_TRUE(Shown(s, "QuestionPanel/BtClose"));
    EXPECT_FALSE(Shown(s, "QuestionItem0"));
    ASSERT_EQ(s.Send("tap QuestionPanel/BtClose")["ok"], true);
    s.Send("wait 0.3");
    s.Send("tap Collect4");
    s.Send("wait 0.8");
    EXPECT_FALSE(Shown(s, "QuestionPanel/BtClose"));
    EXPECT_EQ(s.game.Finish(), 0);
}

TEST(CollectionDriverSession, TheReviewFromTheLevelScreenHoldsTheTimer) {
    LevelSession s(FreshTempDir("collection-level"));
    s.Send("setpref EnglishCurrentChapter int 4");
    s.Play();
    const std::string start = Timer(s);
    OpenCollection(s);
    const std::string held = Timer(s);
    EXPECT_EQ(held, start);

    // A gift opened here pays through the level's own reward dialog; its OK lets nothing run.
    ASSERT_EQ(s.Send("tap Gift0")["ok"], true);
    s.Send("wait 0.8");
    ASSERT_EQ(s.Send("tap RewardDialog/BtOK")["ok"], true);
    s.Send("wait 2");
    EXPECT_EQ(s.Pref("collectgift0state"), 1);
    EXPECT_EQ(Timer(s), held);

    // The review of chapter 3 from here, then a tip for a gift still closed.
    ASSERT_EQ(s.Send("tap Collect2")["ok"], true);
    s.Send("wait 3");
    EXPECT_TRUE(Shown(s, "QuestionItem11"));
    EXPECT_EQ(Timer(s), held);
    ASSERT_EQ(s.Send("tap QuestionPanel/BtClose")["ok"], true);
    s.Send("wait 0.3");
    ASSERT_EQ(s.Send("tap Gift1")["ok"], true);
    s.Send("wait 0.5");
    EXPECT_EQ(s.Send("get TipText")["text"], "Se desbloquea en el capítulo 5");

    // Closed, the question's time runs on.
    ASSERT_EQ(s.Send("tap CollectDialog/BtClose")["ok"], true);
    s.Send("wait 2.5");
    EXPECT_NE(Timer(s), held);
    EXPECT_EQ(s.game.Finish(), 0);
}

} // namespace
} // namespace Quenbrook::Testing
