/*
 * Drives the level scene's prop bar with taps and stepped time, then checks what the buttons show,
 * what the player's data holds and whether the question clock runs. The tests of a prop write the
 * player's data, send EnumEvent::Prop and wait for the question before they tap. Where a video
 * pays, the checks stand on both sides of WatchVideo, so a payment made too early would show. The
 * online gift and the extra button are doubles handed over to features, which then owns them,
 * while the test keeps a reference to steer them. Both must be registered before the Load that
 * builds the bar showing them.
 */
#include "game/level/props/PropButtons.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/ui/Text.h"
#include "game/level/props/BtProp.h"
#include "game/level/props/NoPropDialog.h"
#include "game/ui/head/GameHead.h"
#include "game/ui/head/GoldFly.h"
#include "game/ui/seams/Features.h"
#include "game/ui/seams/OnlineRewardSource.h"
#include "tests/game/level/LevelSceneFixture.h"

namespace Quenbrook::Testing {
namespace {

// Online rewards as their own work will provide them: tiers at 5 and 10 minutes.
struct TestOnlineRewards : IOnlineRewardSource {
    // Seconds, on the same scale as RewardTimes: 55 played against the first tier at 300 leaves
    // 245, which the bar writes as 04:05.
    int played = 0;
    bool ready = false;
    bool lastCollected = false;
    int collected = 0;
    // Collect only reports these goods and touches no player data, so the gift test adds the same
    // 20 diamonds to the data itself.
    std::vector<OnlineRewardGoods> goods{{2001, 20}};
    bool LastRewardCollected() const override { return lastCollected; }
    bool CurrentCanReward() const override { return ready; }
    int OnlineTime() const override { return played; }
    std::vector<int> RewardTimes() const override { return {300, 600}; }
    std::vector<OnlineRewardGoods> Collect() override {
        ++collected;
        // A collected tier stops being ready, so a refresh after the tap does not offer it again.
        ready = false;
        return goods;
    }
};

// The accessors look their objects up on each call, so they still find the right ones after
// another Load has built the scene anew.
struct PropButtonsTest : LevelSceneFixture {
    BtProp& Hint() { return *PropButtons::instance->GetParts().BtPropHint; }
    BtProp& Delete() { return *PropButtons::instance->GetParts().BtPropDelete; }
    NoPropDialog& Dialog() { return *Find("Canvas/NoPropDialog")->GetComponent<NoPropDialog>(); }
    void SetPlayer(int hints, int deletes, int diamonds) {
        data->SetPropHint(hints);
        data->SetPropDeleteAnswer(deletes);
        data->SetDiamond(diamonds);
        // Sent once, after all three values are written, so that listeners redraw from the
        // finished state and not from a mix of old and new counts. The day's free videos are left
        // as they are.
        EnumEventSystem::SendEvent(EnumEvent::Prop);
    }
};

TEST_F(PropButtonsTest, APropButtonWearsTheCountThePriceOrThePriceWithTheVideoBadge) {
    Load();
    struct Case {
        int owned, diamonds;
        BtProp::Face face;
        const char* badge;
    };
    // The cases sit on both sides of this price: exactly the price is enough for the plain price
    // face, one diamond less brings the video badge.
    const int price = data->PropHintCost();
    const Case cases[] = {
        {2, 0, BtProp::Face::Count, ""},
        {0, price, BtProp::Face::Price, ""},
        {0, price - 1, BtProp::Face::PriceAndVideo, "AD-3"},
    };
    for (const Case& c : cases) {
        SetPlayer(c.owned, 0, c.diamonds);
        EXPECT_EQ(Hint().CurrentFace(), c.face) << c.owned << " " << c.diamonds;
        EXPECT_EQ(Hint().GetParts().ImgCount->ActiveSelf(), c.owned > 0);
        EXPECT_EQ(Hint().GetParts().ImgCost->ActiveSelf(), c.owned <= 0);
        EXPECT_EQ(Hint().GetParts().AdTipsPart->ActiveSelf(), c.face == BtProp::Face::PriceAndVideo);
        if (*c.badge) {
            EXPECT_EQ(Hint().GetParts().DropAdText->GetText(), c.badge);
        }
    }
    EXPECT_EQ(Hint().GetParts().TextCost->GetText(), std::to_string(price));
    // The last case left the button on its video face, so the badge can still be read. Using one
    // of the three videos takes it from AD-3 to AD-2 once the event has redrawn it.
    data->MinusDropAdCount(PropType::Hint);
    EnumEventSystem::SendEvent(EnumEvent::Prop);
    EXPECT_EQ(Hint().GetParts().DropAdText->GetText(), "AD-2");
    EXPECT_FALSE(Find("Canvas/PropButtons/BtPropTime")->ActiveSelf()); // not offered in the level
}

TEST_F(PropButtonsTest, HintAndDeleteArePaidWithAPropThenDiamondsThenAFreeVideo) {
    struct Case {
        const char* name;
        bool hint;
        int owned, diamonds;
        int ownedAfter, diamondsAfter;
        bool dialog;
    };
    // The expected balances below are worked out from these literals. The two asserts before the
    // loop stop the test at once if the data's prices differ, so a price change is not mistaken
    // for a payment error.
    const int hintCost = 30, deleteCost = 20; // the shipped prices
    // The columns after the name are: hint or delete, owned and diamonds before, owned and
    // diamonds after, and whether the dialog opens. A hint bought from 100 diamonds ends at 100 -
    // 30 + 2 = 72; one paid by video starts at 29 and ends at 31, as only the answer's reward is
    // added.
    const Case cases[] = {
        {"hint owned", true, 1, 10, 0, 12, false}, // a hint answers: +2 for the right answer
        {"hint diamonds", true, 0, 100, 0, 100 - hintCost + 2, false},
        {"hint video", true, 0, hintCost - 1, 0, hintCost - 1 + 2, true},
        {"delete owned", false, 1, 10, 0, 10, false},
        {"delete diamonds", false, 0, 100, 0, 100 - deleteCost, false},
        {"delete video", false, 0, deleteCost - 1, 0, deleteCost - 1, true},
    };
    ASSERT_EQ(data->PropHintCost(), hintCost);
    ASSERT_EQ(data->PropDeleteCost(), deleteCost);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load();
        // The other prop is left at zero, so a button that looked at the wrong count would miss
        // the owned prop and fail its case.
        SetPlayer(c.hint ? c.owned : 0, c.hint ? 0 : c.owned, c.diamonds);
        WaitForQuestion();
        // Reading the names also takes them out, so this drops what loading and waiting logged,
        // and front() below is the first event of the tap itself.
        EventNames();
        Tap(c.hint ? "Canvas/PropButtons/BtPropHint" : "Canvas/PropButtons/BtPropDelete");
        std::vector<std::string> names = EventNames();
        ASSERT_FALSE(names.empty());
        EXPECT_EQ(names.front(), c.hint ? "level:click:hint" : "level:click:deleteAnswer");
        EXPECT_EQ(Dialog().IsOpen(), c.dialog);
        if (c.dialog) {
            EXPECT_FALSE(TimeCount::instance->IsRunning()); // held while the dialog is open
            Run(0.7f);
            EXPECT_EQ(Dialog().GetParts().TipsText->GetText(),
                      c.hint ? "No te quedan pistas" : "No te quedan ayudas");
            EXPECT_EQ(Dialog().GetParts().FreeText->GetText(), "Gratis");
            // The dialog only offers the video at this point, so neither prop may have marked an
            // answer yet.
            EXPECT_FALSE(Answer(c.hint ? 0 : 1).IsHinted());
            Tap("Canvas/NoPropDialog/BackImage/BtVideo");
            Run(0.5f);
            EXPECT_TRUE(Dialog().IsOpen()); // nothing is paid until the video has finished
            WatchVideo();
            EXPECT_FALSE(Dialog().IsOpen());
            // The video is counted against the prop that was tapped, from 3 down to 2. The data
            // lives on through each Load, so this number holds because the table has a single
            // video case for each prop; a second one would leave 1.
            EXPECT_EQ(data->GetDropAdCount(c.hint ? PropType::Hint : PropType::Delete), 2);
        }
        // These run for every way of paying. After a video the count owned is still 0: the prop is
        // used at once and not left in the player's stock.
        EXPECT_EQ(c.hint ? data->PropHint() : data->PropDeleteAnswer(), c.ownedAfter);
        EXPECT_EQ(data->Diamond(), c.diamondsAfter);
        if (c.hint) {
            EXPECT_FALSE(Answer(0).GetParts().BtSelf->Interactable()); // answered
        } else {
            // One wrong answer fades; the question goes on.
            int faded = 0;
            // Walks the whole list instead of checking one answer, because which wrong answer
            // fades is not fixed here. It catches a second faded answer as well as a faded right
            // one.
            for (auto* item : AnswerBoard::instance->GetParts().AnswerList) {
                faded += item->IsHinted() ? 1 : 0;
                EXPECT_FALSE(item->IsRight() && item->IsHinted());
            }
            EXPECT_EQ(faded, 1);
            EXPECT_TRUE(TimeCount::instance->IsRunning());
        }
    }
}

TEST_F(PropButtonsTest, WithNoVideoLeftAPropThatCannotBePaidChangesNothing) {
    Load();
    // 5 diamonds are below the hint's price of 30, so a free video would be the one way left to
    // pay.
    SetPlayer(0, 0, 5);
    // Takes the day's three videos down to zero. No Prop event follows, so the tap has to come out
    // right without one.
    for (int i = 0; i < 3; ++i) {
        data->MinusDropAdCount(PropType::Hint);
    }
    WaitForQuestion();
    Tap("Canvas/PropButtons/BtPropHint");
    EXPECT_FALSE(Dialog().IsOpen());
    EXPECT_EQ(data->Diamond(), 5);
    EXPECT_TRUE(Answer(0).GetParts().BtSelf->Interactable());
}

TEST_F(PropButtonsTest, AClosedNoPropDialogPaysNothingAndLetsTheTimeRunAgain) {
    Load();
    SetPlayer(0, 0, 0);
    WaitForQuestion();
    Tap("Canvas/PropButtons/BtPropDelete");
    ASSERT_TRUE(Dialog().IsOpen());
    Run(0.7f);
    // Taken after the opening has settled. A held clock subtracts nothing, so the value a second
    // later can be compared exactly, without a tolerance.
    float left = TimeCount::instance->LeftTime();
    Run(1.0f);
    EXPECT_EQ(TimeCount::instance->LeftTime(), left);
    Tap("Canvas/NoPropDialog/BackImage/BtClose");
    EXPECT_FALSE(Dialog().IsOpen());
    EXPECT_TRUE(TimeCount::instance->IsRunning());
    // Closing the dialog does not use up a video: all three are still there.
    EXPECT_EQ(data->GetDropAdCount(PropType::Delete), 3);
}

TEST_F(PropButtonsTest, TheFreeDiamondsVideoPausesTheQuestionAndPaysFiftyWhenItEnds) {
    Load();
    // Marks the explanation as already confirmed, so the tap goes straight to the video. The end
    // of this test sets it back to false to take the other path.
    data->SetIsShowVideoDialog(true);
    int before = data->Diamond();
    WaitForQuestion();
    EventNames();
    Tap("Canvas/PropButtons/BtAd");
    std::vector<std::string> names = EventNames();
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), "level:word:video");
    EXPECT_FALSE(TimeCount::instance->IsRunning());
    WatchVideo();
    // The reward dialog pays the diamonds as it opens; the question waits for its OK.
    EXPECT_EQ(data->Diamond(), before + PropButtons::kVideoDiamonds);
    // Gives the reward dialog time to settle before its button is tapped. The clock must stay held
    // all through this, though the video is over and the diamonds are already in the data.
    Run(0.7f);
    EXPECT_FALSE(TimeCount::instance->IsRunning());
    Tap("Canvas/RewardDialog/BackImage/BtOK");
    Run(1.0f); // the flight lands on the dialog's counter
    // The data was checked before the OK; this checks that the drawn counter has caught up with
    // it.
    EXPECT_EQ(GameHead::instance->GetParts().TextDiamond->GetText(),
              std::to_string(before + PropButtons::kVideoDiamonds));
    EXPECT_TRUE(TimeCount::instance->IsRunning());

    // Until the player has confirmed the explanation, the free-diamond dialog comes first.
    int explained = 0;
    // The callback only counts, so no dialog opens and nothing takes a hold. That is why the clock
    // must still be running after the tap, unlike on the video path.
    PropButtons::instance->SetOpenFreeDiamond([&] { ++explained; });
    data->SetIsShowVideoDialog(false);
    Tap("Canvas/PropButtons/BtAd");
    EXPECT_EQ(explained, 1);
    EXPECT_TRUE(TimeCount::instance->IsRunning());
}

TEST_F(PropButtonsTest, TheBarSlidesInAfterItsDelayAndOffersTheRatingAtEveryTenthLevel) {
    // Displayed level 10 is the record of ID 27: chapter 3, level 2.
    const LevelItem* tenth = data->GetLevelData(27);
    ASSERT_NE(tenth, nullptr);
    // Chapter and level are set before Load, since the rating check belongs to the level the scene
    // is built for.
    data->SetCurrentChapter(tenth->Chapter);
    data->SetCurrentLevel(tenth->Level);
    int ratings = 0;
    // Replaces the scene's builder with one that also sets the callback. This way the bar made by
    // the Load below has it from the start, well before the prompt falls due.
    engine->Scenes().Register("Main", [&](Node& root) {
        BuildMainScene(root);
        PropButtons::instance->SetShowRatingPrompt([&] { ++ratings; });
    });
    Load();
    Node& hint = PropButtons::instance->GetParts().BtPropHint->GetNode();
    const float restX = -80.0f;
    // The bar starts a full slide distance away from its resting place. It has not moved at 0.6 s,
    // rests at 0.85 s, and the prompt comes only after that, by 0.95 s.
    EXPECT_FLOAT_EQ(hint.LocalPosition().x, restX + PropButtons::kSlideDistance);
    Run(0.6f);
    EXPECT_NEAR(hint.LocalPosition().x, restX + PropButtons::kSlideDistance, 0.01f);
    EXPECT_EQ(ratings, 0);
    Run(0.25f);
    EXPECT_FLOAT_EQ(hint.LocalPosition().x, restX);
    EXPECT_EQ(ratings, 0);
    Run(0.1f); // 0.95 s
    EXPECT_EQ(ratings, 1);

    // The bare rule, without a scene: the level must be a multiple of ten above zero, the order 0
    // and the game not yet rated. Level 0 divides by ten too, so it has a case of its own.
    struct Case {
        int level, order;
        bool rated, due;
    };
    for (const Case& c : {Case{10, 0, false, true}, Case{20, 0, false, true}, Case{11, 0, false, false},
                          Case{10, 1, false, false}, Case{10, 0, true, false}, Case{0, 0, false, false}}) {
        EXPECT_EQ(PropButtons::RatingPromptDue(c.level, c.order, c.rated), c.due) << c.level;
    }
}

TEST_F(PropButtonsTest, TheOnlineGiftCountsDownAndPaysWhenReady) {
    // Minutes and seconds are both padded to two digits: 245 is 4 * 60 + 5, hence 04:05.
    for (auto [seconds, text] : {std::pair{245, "04:05"}, {0, "00:00"}, {59, "00:59"}, {600, "10:00"}}) {
        EXPECT_EQ(PropButtons::CountdownText(seconds), text);
    }
    Load();
    EXPECT_FALSE(
        PropButtons::instance->GetParts().BtOnline->ActiveSelf()); // hidden until online rewards exist

    // The online rewards register with the game's features; the next level scene shows the gift.
    auto owned = std::make_unique<TestOnlineRewards>();
    // Moving the unique_ptr below hands over ownership but leaves the object where it is, so this
    // reference stays good as long as features keeps the rewards.
    TestOnlineRewards& rewards = *owned;
    rewards.played = 55;
    features->SetOnlineRewards(std::move(owned));
    Load();
    PropButtons& bar = *PropButtons::instance;
    EXPECT_TRUE(bar.GetParts().BtOnline->ActiveSelf());
    EXPECT_EQ(bar.GetParts().OnlineTime->GetText(), "04:05");
    rewards.played = 56;
    // Nothing tells the bar that the time has changed; it asks the source again within a second.
    // 300 - 56 = 244 reads 04:04.
    Run(1.0f);
    EXPECT_EQ(bar.GetParts().OnlineTime->GetText(), "04:04");

    rewards.ready = true;
    Run(1.0f);
    EXPECT_FALSE(bar.GetParts().OnlineTime->GetNode().ActiveSelf());
    EXPECT_TRUE(bar.GetParts().OnlineGiftAnim->ActiveSelf());
    // The gift's picture appears before its clip plays. The clip starts only after a wait, which
    // is over 0.9 s later.
    EXPECT_FALSE(bar.GetParts().OnlineGiftClip->IsPlaying());
    Run(0.9f);
    EXPECT_EQ(bar.GetParts().OnlineGiftClip->CurrentClip(), "BX");

    // The balance before the payment. The counter must read this plus 20 once the flight has
    // landed.
    int head = data->Diamond();
    data->AddDiamond(20); // what collecting the tier pays
    Tap(*bar.GetParts().BtOnline);
    EXPECT_EQ(rewards.collected, 1);
    EXPECT_TRUE(bar.GetParts().DiamondFly->GetNode().ActiveSelf());
    Run(1.0f);
    EXPECT_FALSE(bar.GetParts().DiamondFly->GetNode().ActiveSelf());
    EXPECT_EQ(GameHead::instance->GetParts().TextDiamond->GetText(), std::to_string(head + 20));

    rewards.lastCollected = true;
    // Called directly, so the check does not depend on when the bar's own next refresh comes.
    bar.RefreshOnlineTime();
    EXPECT_FALSE(bar.GetParts().BtOnline->ActiveSelf());
}

// A button another feature registers: the bar makes it, shows it while the feature says so, and
// opens the feature into the scene's dialog layer.
struct TestBarButton : IPlayBarButton {
    bool shown = true;
    int refreshes = 0;
    // Keeps the name of the layer on each call, so one comparison shows both that the button
    // opened once and that it was given the right layer.
    std::vector<std::string> opened;
    std::string ButtonName() const override { return "BtExtra"; }
    std::string Picture() const override { return "Props/gift"; }
    bool IsShown() const override { return shown; }
    void Refresh(Node&) override { ++refreshes; }
    void Open(Node& layer) override { opened.push_back(layer.Name()); }
};

TEST_F(PropButtonsTest, AnExtraButtonOfAnotherFeatureJoinsTheBarByRegistering) {
    auto owned = std::make_unique<TestBarButton>();
    TestBarButton& extra = *owned;
    // Registered before Load, because the bar makes the buttons of other features while its scene
    // is being set up.
    features->AddPlayBarButton(std::move(owned));
    Load();
    WaitForQuestion();
    Node* button = Find("Canvas/PropButtons/BtExtra");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->ActiveSelf());
    EXPECT_GT(extra.refreshes, 0);
    Tap(*button);
    EXPECT_EQ(extra.opened, (std::vector<std::string>{"DialogNode"}));
    extra.shown = false;
    // No event announces the change: the bar asks IsShown again as it runs, and a tenth of a
    // second is enough for it to hide the button.
    Run(0.1f);
    EXPECT_FALSE(button->ActiveSelf());
}

} // namespace
} // namespace Quenbrook::Testing
