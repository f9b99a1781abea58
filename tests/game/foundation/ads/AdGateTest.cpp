/*
 * Drives ad requests through DataManager against the local ad network on a simulated clock, and
 * checks what each outcome leaves behind: callbacks run, stored counters, task and attribution
 * events, and the next load. The fixture tests call Start first, which brings up the services and
 * lets the first ads load. Most then show an ad, step the frames, press its close button and look
 * at the results. TakeAttribution hands out only events not yet looked at, so tests that examine
 * them empty it once after Start.
 */
#include "game/foundation/ads/AdGate.h"

#include "game/foundation/events/TaskKind.h"
#include "tests/game/foundation/ads/AdTestSupport.h"

namespace Quenbrook {
namespace {

using AdTest::AdFixture;

// The empty name has to be a real empty string: EXPECT_STREQ treats a null pointer and "" as
// different.
TEST(VideoType, EveryPlacementHasItsNameAndAnythingElseSendsEmpty) {
    const std::pair<int, const char*> table[] = {
        {0, "shopback"},  {1, "props"},      {2, "freecoins"}, {3, "levelbox"},  {4, "daily_reward"},
        {5, "passlevel"}, {6, "life"},       {7, "downpic"},   {8, "challenge"}, {9, "getlife"},
        {10, "wheel"},    {11, "Props_ads"}, {12, ""},         {-1, ""},         {1000, ""}};
    for (auto [value, name] : table) {
        EXPECT_STREQ(VideoPlacementName(static_cast<VideoType>(value)), name) << value;
    }
}

TEST_F(AdFixture, AVideoWatchedToTheEndPaysOnceAfterTheTaskEventAndTheCounter) {
    Start();
    int paid = 0;
    int failed = 0;
    // Starts at a value the counter never has here, so a callback that did not run cannot pass for
    // one that saw 0.
    int counterWhenPaid = -1;
    ASSERT_TRUE(data->ShowRewardVideo(
        VideoType::Shop,
        [&] {
            // The order is checked from inside the reward callback: the event and the counter of 1
            // can only be seen here if both came before the payment.
            ++paid;
            counterWhenPaid = Store().GetInt(AdGate::kWatchRewardVideoCount, 0);
            EXPECT_EQ(taskKinds, std::vector<int>{static_cast<int>(TaskKind::ExtraWatchVideo)});
        },
        [&] { ++failed; }));
    ASSERT_NE(Overlay("AdRewardedVideo"), nullptr);
    EXPECT_NE(Overlay("AdRewardedVideo")->FindDeep("BtAdClose"), nullptr); // there from the start
    // The open video has used up the loaded ad, and its replacement is not loaded until it closes.
    EXPECT_FALSE(SdkManager::CreateIfMissing().IsRewardedVideoAvailable());

    WatchToTheEnd();
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(counterWhenPaid, 1);
    EXPECT_EQ(Overlay("AdRewardedVideo"), nullptr);
    // Closing loads the next one at once.
    Run(1.0f);
    EXPECT_TRUE(SdkManager::CreateIfMissing().IsRewardedVideoAvailable());
    EXPECT_EQ(paid, 1);
}

TEST_F(AdFixture, AVideoClosedBeforeItsEndPaysNothingAndRunsItsFailureOnce) {
    Start();
    int paid = 0, failed = 0;
    ASSERT_TRUE(data->ShowRewardVideo(
        VideoType::Prop, [&] { ++paid; }, [&] { ++failed; }));
    // Stops one second short of the end. The close button already works then, so closing early is
    // a normal path, and the ten seconds after it would expose a late payment or a second failure
    // call.
    Run(Network().Settings().videoSeconds - 1.0f);
    ASSERT_TRUE(Press("AdRewardedVideo", "BtAdClose"));
    Run(10.0f);
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(taskKinds.empty());
    EXPECT_EQ(Store().GetInt(AdGate::kWatchRewardVideoCount, 0), 0);
    EXPECT_EQ(Overlay("AdRewardedVideo"), nullptr);
    EXPECT_TRUE(SdkManager::CreateIfMissing().IsRewardedVideoAvailable());
}

TEST_F(AdFixture, OnlyTheThirdGrantedRewardIsAMilestone) {
    Start();
    TakeAttribution();
    // Goes one past the milestone to show that it is not sent again for the fourth reward.
    for (int n = 1; n <= 4; ++n) {
        ASSERT_TRUE(data->ShowRewardVideo(VideoType::Level, nullptr));
        WatchToTheEnd();
        // Gives the next video time to load; without it the next round's show would be refused.
        Run(1.0f);
        std::vector<std::string> names = TakeAttributionNames();
        bool milestone = std::find(names.begin(), names.end(), "tok-rew3") != names.end();
        EXPECT_EQ(milestone, n == 3) << "reward " << n;
        EXPECT_EQ(Store().GetInt(AdGate::kWatchRewardVideoCount, 0), n);
    }
}

TEST_F(AdFixture, AShowWithNothingReadyStartsOneLoadAndNeverRunsItsCallbacks) {
    Start();
    Network().SetReady(AdFormat::Rewarded, false);
    int loads = Network().LoadRequests(AdFormat::Rewarded);
    // Both callbacks raise the same counter, so either of them running, now or during the later
    // video, breaks the final check.
    int stale = 0;
    EXPECT_FALSE(data->ShowRewardVideo(
        VideoType::Shop, [&] { ++stale; }, [&] { ++stale; }));
    EXPECT_EQ(Network().LoadRequests(AdFormat::Rewarded), loads + 1);
    EXPECT_EQ(Overlay("AdRewardedVideo"), nullptr);

    // The load it started succeeds, and the next video is watched: still not those callbacks.
    Network().SetFill(AdFormat::Rewarded, true);
    Run(1.0f);
    ASSERT_TRUE(SdkManager::CreateIfMissing().IsRewardedVideoAvailable());
    int paid = 0;
    ASSERT_TRUE(data->ShowRewardVideo(VideoType::Shop, [&] { ++paid; }));
    WatchToTheEnd();
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(stale, 0);
}

TEST_F(AdFixture, ADisplayFailureReloadsAtOnceAndRunsNoneOfThatShowsCallbacks) {
    Start();
    Network().SetDisplayFails(AdFormat::Rewarded, true);
    int called = 0;
    int loads = Network().LoadRequests(AdFormat::Rewarded);
    // True means only that the show was accepted; the display still fails afterwards, and the
    // caller hears of it through neither callback.
    EXPECT_TRUE(data->ShowRewardVideo(
        VideoType::Wheel, [&] { ++called; }, [&] { ++called; }));
    // Two frames are all the reload gets, so a retry after a delay would fail the check below.
    engine->Step(1.0f / 60.0f);
    engine->Step(1.0f / 60.0f);
    EXPECT_EQ(Network().LoadRequests(AdFormat::Rewarded), loads + 1);
    EXPECT_EQ(Overlay("AdRewardedVideo"), nullptr);
    Run(10.0f);
    EXPECT_EQ(called, 0);
    EXPECT_EQ(Store().GetInt(AdGate::kWatchRewardVideoCount, 0), 0);
}

TEST_F(AdFixture, TheShowCarriesThePlacementNameAndEmptyForAnUnknownType) {
    Start();
    TakeAttribution();
    for (auto [type, placement] :
         {std::pair{VideoType::Dialy, "daily_reward"}, {static_cast<VideoType>(99), ""}}) {
        ASSERT_TRUE(data->ShowRewardVideo(type, nullptr));
        auto calls = TakeAttribution();
        // Exactly one event per show, recorded before the close. As this runs again in the second
        // round, it also shows that closing early and reloading add none.
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0]["name"], "ad_revenue");
        EXPECT_EQ(calls[0]["fields"]["adRevenuePlacement"], placement);
        // Closed without watching, so no reward is granted and no reward event can mix with the
        // next round's.
        ASSERT_TRUE(Press("AdRewardedVideo", "BtAdClose"));
        Run(1.0f);
    }
}

TEST_F(AdFixture, OnlyTheTenthShownInterstitialIsAMilestoneAndRefusedOnesDoNotCount) {
    Start();
    TakeAttribution();
    int closed = 0;
    for (int n = 1; n <= 11; ++n) {
        if (n == 10) {
            // Nothing ready: refused, not counted.
            Network().SetReady(AdFormat::Interstitial, false);
            EXPECT_FALSE(data->ShowAdInterstitial(nullptr, "chaping"));
            // Nine have been shown and the refusal leaves it at nine. The repeat below makes it
            // ten, so the milestone falls on n == 10; counting the refusal would have brought it
            // forward.
            EXPECT_EQ(Store().GetInt(AdGate::kShowAdInterstitialCount, 0), 9);
            Network().SetReady(AdFormat::Interstitial, true);
        }
        ASSERT_TRUE(data->ShowAdInterstitial([&] { ++closed; }, "chaping"));
        // Unlike the rewarded video, an interstitial hides its close button at first, hence the
        // wait for interstitialCloseDelay plus a small margin before the press.
        EXPECT_EQ(Overlay("AdInterstitial")->FindDeep("BtAdClose")->IsActiveInHierarchy(), false);
        Run(Network().Settings().interstitialCloseDelay + 0.1f);
        ASSERT_TRUE(Press("AdInterstitial", "BtAdClose"));
        Run(1.0f);
        std::vector<std::string> names = TakeAttributionNames();
        bool milestone = std::find(names.begin(), names.end(), "tok-int10") != names.end();
        EXPECT_EQ(milestone, n == 10) << "interstitial " << n;
        EXPECT_EQ(Store().GetInt(AdGate::kShowAdInterstitialCount, 0), n);
    }
    EXPECT_EQ(closed, 11);
}

TEST_F(AdFixture, ACloseRunsTheCloseCallbackOfTheMostRecentRequest) {
    Start();
    std::vector<std::string> closes;
    ASSERT_TRUE(data->ShowAdInterstitial([&] { closes.push_back("first"); }, "chaping"));
    // While it is open the next one is not loaded yet: refused, but its callback is the one kept.
    EXPECT_FALSE(data->ShowAdInterstitial([&] { closes.push_back("second"); }, "lifeinter"));
    Run(Network().Settings().interstitialCloseDelay + 0.1f);
    ASSERT_TRUE(Press("AdInterstitial", "BtAdClose"));
    EXPECT_EQ(closes, std::vector<std::string>{"second"});
    // Only the first request was shown, so the count is 1 although the callback that ran belongs
    // to the second.
    EXPECT_EQ(Store().GetInt(AdGate::kShowAdInterstitialCount, 0), 1);
}

TEST_F(AdFixture, TheCoolDownHoldsBackTheNextRequestForSixtySecondsAcrossScenes) {
    Start();
    // Two bare scenes to switch between, so that the cool-down has to outlive the scene it began
    // in.
    engine->Scenes().Register("One", [](Node& root) { root.AddChild("Canvas"); });
    engine->Scenes().Register("Two", [](Node& root) { root.AddChild("Canvas"); });
    engine->Scenes().LoadScene("One");
    Run(0.1f);
    int keptCloses = 0;
    ASSERT_TRUE(data->ShowCoolDownInterstitial([&] { ++keptCloses; }, "chaping"));
    EXPECT_TRUE(data->LevelCD());
    Run(Network().Settings().interstitialCloseDelay + 0.1f);
    ASSERT_TRUE(Press("AdInterstitial", "BtAdClose"));
    EXPECT_EQ(keptCloses, 1);
    engine->Scenes().LoadScene("Two");
    Run(2.0f);
    SdkManager& sdk = SdkManager::CreateIfMissing();
    // Proves that an ad is ready, so the refusal below can only come from the cool-down.
    ASSERT_TRUE(sdk.GetServices().Ads().IsInterstitialReady(sdk.MAX_InterAdUnitId()));

    // Not even requested: no load, no count, the kept close callback untouched.
    int loads = Network().LoadRequests(AdFormat::Interstitial);
    bool replaced = false;
    // With the 2 seconds above this makes 52 plus the first close wait, still inside the sixty.
    Run(50.0f);
    EXPECT_FALSE(data->ShowCoolDownInterstitial([&] { replaced = true; }, "chaping"));
    EXPECT_EQ(Network().LoadRequests(AdFormat::Interstitial), loads);
    EXPECT_EQ(Store().GetInt(AdGate::kShowAdInterstitialCount, 0), 1);
    // The next interstitial to close, one the network shows by itself, runs the kept callback.
    sdk.GetServices().Ads().ShowInterstitial(sdk.MAX_InterAdUnitId(), "chaping");
    Run(Network().Settings().interstitialCloseDelay + 0.1f);
    ASSERT_TRUE(Press("AdInterstitial", "BtAdClose"));
    EXPECT_EQ(keptCloses, 2);
    EXPECT_FALSE(replaced);

    engine->Scenes().LoadScene("One");
    // The second close wait and these 6 seconds take the total past sixty, so the cool-down is
    // over and a request goes through again.
    Run(6.0f);
    EXPECT_FALSE(data->LevelCD());
    EXPECT_EQ(data->LevelFrame(), 0.0f);
    EXPECT_TRUE(data->ShowCoolDownInterstitial(nullptr, "chaping"));
}

TEST_F(AdFixture, TheBackToHomeDateGatePassesOnlyBeforeToday) {
    Start(); // the clock reads 2026-12-23 10:00:00
    // Calendar days are compared, not elapsed hours: one second before midnight yesterday passes,
    // though barely ten hours old, while midnight today does not. A future date holds back too,
    // and empty or unreadable text counts as due.
    const std::pair<const char*, bool> table[] = {{"", true},
                                                  {"2026-12-22 23:59:59", true},
                                                  {"2026-12-23 00:00:00", false},
                                                  {"2026-12-23 09:00:00", false},
                                                  {"2026-12-24 00:00:00", false},
                                                  {"not a date", true}};
    for (auto [stored, due] : table) {
        data->SetLastHomeInterstitialTime(stored);
        EXPECT_EQ(data->HomeInterstitialDue(), due) << stored;
    }
}

} // namespace
} // namespace Quenbrook
