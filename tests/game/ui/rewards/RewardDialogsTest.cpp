/*
 * Plays the reward dialogs inside a loaded level, tapping their buttons and comparing three
 * things: the player store, the texts on dialog and head, and the question clock. The store is
 * paid first and the texts follow when the flying diamonds land, so many checks come in pairs
 * before and after a Run. An open dialog stops the clock, and leaving it lets the clock go on. The
 * recorder is emptied by each read, which makes the order of those reads matter.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/foundation/goods/GoodsCredit.h"
#include "game/ui/head/GameHead.h"
#include "game/ui/head/GoldFly.h"
#include "game/ui/rewards/FreeDiamondDialog.h"
#include "game/ui/rewards/RewardDialog.h"
#include "game/ui/rewards/RewardVideoDialog.h"
#include "tests/game/level/LevelSceneFixture.h"

namespace Quenbrook::Testing {
namespace {

// Goods ids as they appear in the asset:add event, where the id is the field name and the amount
// its value.
constexpr int kTime = 1001;
constexpr int kHint = 1002;
constexpr int kDelete = 1004;
constexpr int kDiamond = 2001;

// Waits until a question is up and then drops what loading has logged, so a test sees only its own
// events.
struct RewardDialogsTest : LevelSceneFixture {
    void SetUp() override {
        LevelSceneFixture::SetUp();
        Load();
        WaitForQuestion();
        busEvents.clear();
        SdkManager::CreateIfMissing().Recorder().Take();
    }
    RewardDialog& Reward() { return *Find("Canvas/RewardDialog")->GetComponent<RewardDialog>(); }
    FreeDiamondDialog& Free() { return *FreeDiamondDialog::instance; }
    RewardVideoDialog& Offer() {
        return *Find("Canvas/RewardVideoDialog")->GetComponent<RewardVideoDialog>();
    }
    // The text on show, not the stored number; the two differ while diamonds are in the air.
    std::string HeadDiamonds() { return GameHead::instance->GetParts().TextDiamond->GetText(); }
    // "field=value" of every "asset:add" since the last call.
    std::vector<std::string> AssetAdds() {
        // Reading takes everything out of the recorder, so a call whose result is ignored serves
        // to clear it.
        std::vector<std::string> adds;
        for (auto& e : SdkManager::CreateIfMissing().Recorder().Take()) {
            if (e["service"] == "analytics" && e["name"] == "asset:add") {
                for (auto& [field, value] : e["fields"].items()) {
                    if (field != "uid") {
                        adds.push_back(field + "=" + value.get<std::string>());
                    }
                }
            }
        }
        return adds;
    }
    // The active bundle with its infinite mode switched on or off.
    void SetInfinite(bool on) {
        // Sets the flag on every country, so the active one is included whichever it is, and hands
        // the changed list back.
        std::vector<Country> list = language->CountryList();
        for (Country& c : list) {
            c.InfiniteEnabled = on;
        }
        language->SetCountryList(std::move(list));
    }
};

TEST_F(RewardDialogsTest, GoodsAreCreditedByTheRuleWithTheGoodsIdInTheEvent) {
    struct Case {
        int goods, amount;
        bool infinite;
        // Expected stock after the credit, which starts from zero for the props; diamonds are the
        // increase.
        int time, hint, del, diamonds;
        std::vector<std::string> adds;
    };
    // Without the infinite mode, time goods go into the delete-answer stock: 2 of goods 1001 give
    // time 0 and delete 2. The event still says 1001=2, since it names the goods handed out and
    // not where they went.
    const std::vector<Case> cases = {
        {kTime, 2, true, 2, 0, 0, 0, {"1001=2"}},
        {kTime, 2, false, 0, 0, 2, 0, {"1001=2"}}, // no extra time without the infinite mode
        {kHint, 3, true, 0, 3, 0, 0, {"1002=3"}},
        {kHint, 3, false, 0, 3, 0, 0, {"1002=3"}},
        {kDelete, 1, true, 0, 0, 1, 0, {"1004=1"}},
        {kDelete, 1, false, 0, 0, 1, 0, {"1004=1"}},
        {kDiamond, 500, false, 0, 0, 0, 500, {"2001=500"}},
        {1003, 1, true, 0, 0, 0, 0, {}}, // no rule: nothing paid
    };
    for (const Case& c : cases) {
        data->SetPropTime(0);
        data->SetPropHint(0);
        data->SetPropDeleteAnswer(0);
        int before = data->Diamond();
        // Drops any events left over from the setup above, so the adds compared below come from
        // this credit alone.
        AssetAdds();
        // The result tells whether a rule exists for the goods; 1003 has none, so it returns
        // false, pays nothing and logs nothing.
        EXPECT_EQ(GoodsCredit::Credit(*data, {c.goods, c.amount}, c.infinite), c.goods != 1003) << c.goods;
        EXPECT_EQ(data->PropTime(), c.time) << c.goods << " " << c.infinite;
        EXPECT_EQ(data->PropHint(), c.hint) << c.goods;
        EXPECT_EQ(data->PropDeleteAnswer(), c.del) << c.goods << " " << c.infinite;
        EXPECT_EQ(data->Diamond() - before, c.diamonds) << c.goods;
        EXPECT_EQ(AssetAdds(), c.adds) << c.goods;
    }

    // The dialog asks the active bundle, and shows what was handed out rather than where it went.
    for (bool infinite : {true, false}) {
        SetInfinite(infinite);
        data->SetPropTime(0);
        data->SetPropDeleteAnswer(0);
        Reward().Show("", {{kTime, 2}, {kDelete, 1}}, false, {});
        EXPECT_EQ(data->PropTime(), infinite ? 2 : 0);
        // Without the infinite mode the 2 time goods join the 1 delete: 2 + 1 = 3.
        EXPECT_EQ(data->PropDeleteAnswer(), infinite ? 1 : 3);
        EXPECT_TRUE(Reward().GetParts().AddTimeObject->ActiveSelf());
        EXPECT_EQ(Reward().GetParts().AddTimeText->GetText(), "x2");
        EXPECT_FALSE(Reward().GetParts().DiamondObject->ActiveSelf());
    }
}

// Follows one reward with diamonds from opening to the end of the flight, then two without a
// flight. The third argument of Show tells whether the caller has already paid; with false the
// dialog credits the goods itself.
TEST_F(RewardDialogsTest, DiamondsArePaidAsTheDialogOpensAndFlyToTheCounterOnOK) {
    int before = data->Diamond();
    int closes = 0;
    Reward().Show("facebook", {{kDiamond, 500}, {kHint, 1}}, false, [&] { ++closes; });
    EXPECT_EQ(data->Diamond(), before + 500);
    EXPECT_EQ(Reward().Place(), "facebook");
    EXPECT_EQ(Reward().GetParts().TextDiamondCount->GetText(), "x500");
    EXPECT_EQ(Reward().GetParts().HintText->GetText(), "x1");
    EXPECT_FALSE(Reward().GetParts().DeleteObject->ActiveSelf());
    // The counters still show what the player had until the diamonds have landed.
    EXPECT_EQ(Reward().GetParts().TextCurDiamond->GetText(), std::to_string(before));
    Run(0.7f);
    EXPECT_EQ(HeadDiamonds(), std::to_string(before));

    // Open, the dialog holds the question clock; OK lets play go on at once, under the flight.
    EXPECT_FALSE(TimeCount::instance->IsRunning());
    Tap("Canvas/RewardDialog/BackImage/BtOK");
    EXPECT_TRUE(TimeCount::instance->IsRunning());
    // Off during the flight, so a second press cannot start another one.
    EXPECT_FALSE(Reward().GetParts().BtOK->Interactable());
    EXPECT_TRUE(Reward().GetParts().CoinFly->IsFlying());
    // Half a second in, the diamonds are still flying, so the dialog is open and the close action
    // has not run; after a full second both have changed.
    Run(0.5f);
    EXPECT_TRUE(Reward().IsOpen());
    EXPECT_EQ(closes, 0);
    Run(0.5f);
    EXPECT_FALSE(Reward().IsOpen());
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(Reward().GetParts().TextCurDiamond->GetText(), std::to_string(before + 500));
    EXPECT_EQ(HeadDiamonds(), std::to_string(before + 500));
    EXPECT_EQ(data->Diamond(), before + 500); // paid once

    // Diamonds the caller has paid are shown, not paid again; without them OK closes at once.
    Reward().Show("", {{kDiamond, 20}}, true, {});
    EXPECT_TRUE(Reward().GetParts().DiamondObject->ActiveSelf());
    EXPECT_EQ(data->Diamond(), before + 500);
    Reward().Show("", {{kHint, 1}}, false, [&] { ++closes; });
    // The earlier OK had turned the button off, so Show has to turn it on again for the next
    // reward.
    EXPECT_TRUE(Reward().GetParts().BtOK->Interactable());
    Run(0.7f);
    Tap("Canvas/RewardDialog/BackImage/BtOK");
    // No Run after the tap: without diamonds there is no flight to wait for.
    EXPECT_FALSE(Reward().IsOpen());
    EXPECT_EQ(closes, 2);
}

// The dialog is a single object that is used again, so a flight left over from the first reward
// could close the second. The first close action still runs exactly once, while the second waits
// for its own OK.
TEST_F(RewardDialogsTest, ARewardShownAgainDuringTheFlightIsNotClosedByIt) {
    int first = 0, second = 0;
    Reward().Show("", {{kDiamond, 10}}, false, [&] { ++first; });
    Run(0.7f);
    Tap("Canvas/RewardDialog/BackImage/BtOK");
    Run(0.2f);
    Reward().Show("", {{kHint, 1}}, false, [&] { ++second; });
    Run(1.0f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_TRUE(Reward().IsOpen());
}

// Opens the dialog through the ad button once for each way a video can go. The mark starts out set
// and a tap on it clears it, but it reaches the store only when the video is paid: as 1 if still
// set, as 0 if cleared.
TEST_F(RewardDialogsTest, TheDoNotShowAgainMarkIsStoredOnlyWithAGrantedVideo) {
    enum class Video { Watched, ClosedEarly, NoneReady };
    struct Case {
        const char* name;
        bool markCleared;
        Video video;
        int storedMark; // -1: never written
        bool paid;
    };
    const std::vector<Case> cases = {
        {"watched, mark set", false, Video::Watched, 1, true},
        {"watched, mark cleared", true, Video::Watched, 0, true},
        {"closed early", false, Video::ClosedEarly, -1, false},
        {"no video", false, Video::NoneReady, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs an unwritten mark: a 1 left by the case before would skip the dialog,
        // and -1 below could not show that nothing was written.
        engine->Store().DeleteKey("diamondfreedialogisshow");
        Network().SetReady(AdFormat::Rewarded, c.video != Video::NoneReady);
        int before = data->Diamond();
        Tap("Canvas/PropButtons/BtAd");
        ASSERT_TRUE(Free().IsOpen());
        Run(0.7f);
        EXPECT_FALSE(TimeCount::instance->IsRunning());
        EXPECT_TRUE(Free().GetParts().ChooseObject->ActiveSelf());
        if (c.markCleared) {
            Tap("Canvas/FreeDiamondDialog/BackImage/BtChoose");
            EXPECT_FALSE(Free().GetParts().ChooseObject->ActiveSelf());
        }
        Tap("Canvas/FreeDiamondDialog/BackImage/BtWatch");
        if (c.video == Video::Watched) {
            WatchVideo();
        } else if (c.video == Video::ClosedEarly) {
            Run(2.0f);
            // The ad's close button sits under the persistent root rather than the scene's canvas,
            // so it is looked up by name there.
            engine->Scenes().PersistentRoot().FindDeep("BtAdClose")->GetComponent<Button>()->Click();
            Run(0.1f);
        }
        EXPECT_EQ(engine->Store().GetInt("diamondfreedialogisshow", -1), c.storedMark);
        EXPECT_EQ(data->Diamond(), before + (c.paid ? FreeDiamondDialog::kDiamonds : 0));
        Run(1.0f);
        // Paid: the diamonds land on the head and the dialog goes; otherwise it stays as it was.
        EXPECT_EQ(Free().IsOpen(), !c.paid);
        EXPECT_EQ(Free().GetParts().ChooseObject->ActiveSelf(), !c.markCleared);
        EXPECT_EQ(HeadDiamonds(), std::to_string(data->Diamond()));
        // Without payment the dialog stays open and keeps holding the clock, so it is closed by
        // hand before the next case.
        if (!c.paid) {
            EXPECT_FALSE(TimeCount::instance->IsRunning());
            Tap("Canvas/FreeDiamondDialog/BackImage/BtClose");
            EXPECT_FALSE(Free().IsOpen());
        }
        EXPECT_TRUE(TimeCount::instance->IsRunning());
    }
    // Closed while its diamonds are in the air: the head shows them all the same.
    Network().SetReady(AdFormat::Rewarded, true);
    // The dialog appears here because the last case of the loop wrote no mark.
    Tap("Canvas/PropButtons/BtAd");
    Run(0.7f);
    Tap("Canvas/FreeDiamondDialog/BackImage/BtWatch");
    WatchVideo();
    Tap("Canvas/FreeDiamondDialog/BackImage/BtClose");
    EXPECT_FALSE(Free().IsOpen());
    // No frame has run since the close, so closing itself brings the head up to date instead of
    // leaving it to the landing.
    EXPECT_EQ(HeadDiamonds(), std::to_string(data->Diamond()));

    // Once the mark has been stored the button plays the video without the dialog.
    data->SetIsShowVideoDialog(true);
    // With true stored the dialog is skipped, although the setter's name reads the other way
    // round.
    Tap("Canvas/PropButtons/BtAd");
    EXPECT_FALSE(Free().IsOpen());
    EXPECT_TRUE(Network().IsShowing());
}

// IsClick guards against a second request while a video is under way. It must fall back to false
// when none was ready, or the button would stay dead after one failed try.
TEST_F(RewardDialogsTest, TheWatchButtonAsksAgainOnlyWhenNoVideoStarted) {
    Network().SetReady(AdFormat::Rewarded, false);
    Free().Show();
    Run(0.7f);
    Tap("Canvas/FreeDiamondDialog/BackImage/BtWatch");
    EXPECT_FALSE(Free().IsClick());
    Network().SetReady(AdFormat::Rewarded, true);
    Tap("Canvas/FreeDiamondDialog/BackImage/BtWatch");
    EXPECT_TRUE(Free().IsClick());
    EXPECT_TRUE(Network().IsShowing());
}

TEST_F(RewardDialogsTest, TheVideoOfferNamesItsAmountAndPaysItAfterTheVideo) {
    for (auto [pattern, amount, text] : {std::tuple{"Get 25 diamonds!", 50, "Get 50 diamonds!"},
                                         {"25 and 25", 100, "100 and 100"},
                                         {"no amount", 50, "no amount"},
                                         {"2525", 250, "250250"}}) {
        // Every 25 in the pattern is replaced, and the search goes on behind the inserted text:
        // 2525 with 250 becomes 250250. Searching the result again would find the 25 inside 250
        // without end.
        EXPECT_EQ(RewardVideoDialog::ExplainText(pattern, amount), text);
    }

    int before = data->Diamond();
    int closes = 0;
    // The true doubles the offer: 50 becomes 100 in the text and in the payment.
    Offer().Show(VideoType::Shop, 50, true, [&] { ++closes; });
    EXPECT_EQ(Offer().GetParts().TextExplain->GetText(), "¡Mira un vídeo y consigue 100 diamantes!");
    EXPECT_EQ(Offer().GetParts().TextCurDiamond->GetText(), std::to_string(before));
    Run(0.7f);
    EXPECT_FALSE(TimeCount::instance->IsRunning());
    // Called only to empty the recorder, so that the first event name read below comes from the
    // tap.
    AssetAdds();
    Tap("Canvas/RewardVideoDialog/BackImage/BtWatch");
    std::vector<std::string> names = EventNames();
    // Stops the test here if nothing was logged, since front on an empty vector is undefined.
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), "shop:click:video");
    WatchVideo();
    EXPECT_EQ(data->Diamond(), before + 100);
    // The button stays off after the payment while the diamonds fly, so the same offer cannot be
    // taken twice.
    EXPECT_FALSE(Offer().GetParts().BtWatch->Interactable());
    Run(1.0f);
    EXPECT_FALSE(Offer().IsOpen());
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(HeadDiamonds(), std::to_string(before + 100));
    EXPECT_TRUE(TimeCount::instance->IsRunning());
}

} // namespace
} // namespace Quenbrook::Testing
