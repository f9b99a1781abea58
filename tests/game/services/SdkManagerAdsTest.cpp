/*
 * Runs SdkManager's ad handling against LocalAdNetwork on simulated time: retries after failed
 * loads, shows, clicks, revenue records, the banner and fallback settings. A test makes the world
 * with Start, or with Make followed by InitSdk when something must be set up in between. Run then
 * advances the clock and Press clicks buttons on the ad overlays. Results are read from the
 * network, the store, the log and the attribution calls; taking those calls also clears them, so
 * each check covers only what happened since the last one.
 */
#include <regex>
#include <sstream>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/game/foundation/ads/AdTestSupport.h"

namespace Quenbrook {
namespace {

using AdTest::AdFixture;

// Both formats go through the same test body, so their separate retry counters are held to the
// same delays.
struct BackOff : AdFixture, ::testing::WithParamInterface<AdFormat> {};

// Seconds from each failed load to the next load request, stepping the simulated clock.
std::vector<float> RetryDelays(AdFixture& world, AdFormat format, int failures) {
    LocalAdNetwork& network = world.Network();
    std::vector<float> delays;
    double now = 0;
    // Negative means no failure is waiting for its retry. A load request seen in that state, such
    // as the first load or the reload after a show, is not counted as a delay.
    double failedAt = -1;
    int loads = network.LoadRequests(format);
    AdUnitEvents& events =
        format == AdFormat::Rewarded ? network.RewardedEvents() : network.InterstitialEvents();
    // The handler refers to locals of this function, so it has to be removed before returning. A
    // later failure would otherwise write to variables that are gone.
    int id = events.OnLoadFailed.Add([&](const AdError&) { failedAt = now; }, {});
    // The time limit ends the loop if the retries stop coming. Seven delays need about 190
    // simulated seconds: 2+4+8+16+32+64+64.
    while (static_cast<int>(delays.size()) < failures && now < 1000) {
        world.engine->Step(1.0f / 60.0f);
        // The time moves on after the step, so a failure is stamped with the start of its frame
        // and a delay can measure about a frame too long. That is 0.017 s, inside the callers'
        // tolerance of 0.05 s.
        now += 1.0 / 60.0;
        if (network.LoadRequests(format) != loads) {
            loads = network.LoadRequests(format);
            if (failedAt >= 0) {
                delays.push_back(static_cast<float>(now - failedAt));
                failedAt = -1;
            }
        }
    }
    events.OnLoadFailed.Remove(id);
    return delays;
}

TEST_P(BackOff, FailedLoadsBackOffUpToSixtyFourSecondsAndASuccessStartsOver) {
    AdFormat format = GetParam();
    Make();
    Network().SetFill(format, false);
    SdkManager::CreateIfMissing().InitSdk();
    std::vector<float> delays = RetryDelays(*this, format, 7);
    const float expected[] = {2, 4, 8, 16, 32, 64, 64};
    ASSERT_EQ(delays.size(), 7u);
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_NEAR(delays[i], expected[i], 0.05f) << "failure " << i + 1;
    }

    Network().SetFill(format, true);
    // Just over the longest wait of 64 s, so the pending retry is sure to run, and this time it
    // finds an ad.
    Run(65.0f);
    SdkManager& sdk = SdkManager::CreateIfMissing();
    // Each format keeps its own attempt counter; a successful load sets it back to 0.
    EXPECT_EQ(format == AdFormat::Rewarded ? sdk.ReRetryAttempt() : sdk.RetryAttempt(), 0);
    // The next failure, after a show and its reload, waits the shortest time again.
    Network().SetFill(format, false);
    if (format == AdFormat::Rewarded) {
        ASSERT_TRUE(sdk.ShowAdRewardVideo("shopback", nullptr, nullptr));
        ASSERT_TRUE(Press("AdRewardedVideo", "BtAdClose"));
    } else {
        ASSERT_TRUE(sdk.ShowAdInterstitial(nullptr, "chaping"));
        // The interstitial's close button works only after this delay; the extra 0.1 s keeps clear
        // of the exact frame.
        Run(Network().Settings().interstitialCloseDelay + 0.1f);
        ASSERT_TRUE(Press("AdInterstitial", "BtAdClose"));
    }
    delays = RetryDelays(*this, format, 1);
    ASSERT_EQ(delays.size(), 1u);
    EXPECT_NEAR(delays[0], 2.0f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(SdkManagerAds, BackOff,
                         ::testing::Values(AdFormat::Rewarded, AdFormat::Interstitial), [](const auto& p) {
                             return p.param == AdFormat::Rewarded ? "Rewarded" : "Interstitial";
                         });

TEST_F(AdFixture, ReachingInitAdSdkTwiceRegistersEveryHandlerOnce) {
    SdkManager& sdk = Start();
    // A second call on top of the one made during start-up. The counts of 1 below show that it
    // adds no handlers.
    sdk.InitAdSDK();
    Run(1.0f);
    EXPECT_EQ(Network().OnSdkInitialized().Count(), 1u);
    EXPECT_EQ(Network().RewardedEvents().OnReceivedReward.Count(), 1u);
    EXPECT_EQ(Network().InterstitialEvents().OnHidden.Count(), 1u);
    EXPECT_EQ(Network().BannerEvents().OnClicked.Count(), 1u);
    EXPECT_EQ(engine->Scenes().PersistentRoot().Find("AdBanner")->Parent(),
              &engine->Scenes().PersistentRoot());

    int paid = 0;
    ASSERT_TRUE(data->ShowRewardVideo(VideoType::Shop, [&] { ++paid; }));
    WatchToTheEnd();
    // With a reward handler registered twice, the callback or the stored count of watched videos
    // could come out as 2.
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(Store().GetInt("watchrewardvideocount", 0), 1);
}

TEST_F(AdFixture, EveryKindOfClickCountsAndOnlyTheSecondIsAMilestone) {
    SdkManager& sdk = Start();
    sdk.ShowAdBanner();
    // Discards the calls made so far, the banner's impression among them.
    TakeAttribution();
    auto clickMilestones = [&] {
        auto names = TakeAttributionNames();
        return std::count(names.begin(), names.end(), "tok-clk2");
    };

    ASSERT_TRUE(sdk.ShowAdRewardVideo("props", nullptr, nullptr));
    ASSERT_TRUE(Press("AdRewardedVideo", "BtAdClick"));
    EXPECT_EQ(sdk.NumberAdClicked(), 1);
    EXPECT_EQ(clickMilestones(), 0);
    ASSERT_TRUE(Press("AdRewardedVideo", "BtAdClose"));
    Run(1.0f);

    ASSERT_TRUE(sdk.ShowAdInterstitial(nullptr, "chaping"));
    ASSERT_TRUE(Press("AdInterstitial", "BtAdClick")); // the call to action is there at once
    EXPECT_EQ(Store().GetInt("adj_NumberClicked", 0), 2);
    EXPECT_EQ(clickMilestones(), 1);
    Run(Network().Settings().interstitialCloseDelay + 0.1f);
    ASSERT_TRUE(Press("AdInterstitial", "BtAdClose"));

    // The click count is shared by all three formats: rewarded made it 1, interstitial 2, and the
    // banner makes it 3. Only the step to 2 sends the milestone.
    ASSERT_TRUE(Press("AdBanner", "BtAdClick"));
    EXPECT_EQ(sdk.NumberAdClicked(), 3);
    EXPECT_EQ(clickMilestones(), 0);
}

TEST_F(AdFixture, TheBannerAskedForEarlyShowsAtTheBottomCentreOnceTheServiceIsUp) {
    SdkManager& sdk = Make();
    // The request is accepted before InitSdk and remembered until the ad service has started.
    EXPECT_TRUE(sdk.ShowAdBanner());
    sdk.InitSdk();
    EXPECT_EQ(Overlay("AdBanner"), nullptr);
    Run(1.0f);
    Node* banner = Overlay("AdBanner");
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->WorldPosition().x, 0.0f);
    // The position is the node's centre, so taking off half the height gives the bottom edge.
    EXPECT_EQ(banner->WorldPosition().y - banner->Size().y / 2, -640.0f);
    EXPECT_EQ(banner->Find("Background")->GetComponent<Image>()->GetColor(), Color::Clear());

    // One paid impression each time it comes on screen, with the banner unit.
    auto revenue = TakeAttribution();
    ASSERT_EQ(revenue.size(), 1u);
    EXPECT_EQ(revenue[0]["fields"]["adRevenueUnit"], AdTest::kBannerUnit);
    // Asking for a banner that is already on screen is not a new impression; hiding and showing it
    // again is.
    sdk.ShowAdBanner();
    EXPECT_TRUE(TakeAttribution().empty());
    sdk.HideAdBanner();
    EXPECT_EQ(Overlay("AdBanner"), nullptr);
    data->ShowBanner();
    EXPECT_NE(Overlay("AdBanner"), nullptr);
    EXPECT_EQ(TakeAttribution().size(), 1u);
}

TEST_F(AdFixture, EveryPaidImpressionSendsOneRevenueRecord) {
    SdkManager& sdk = Start();
    TakeAttribution();
    ASSERT_TRUE(sdk.ShowAdRewardVideo("wheel", nullptr, nullptr));
    ASSERT_TRUE(Press("AdRewardedVideo", "BtAdClose"));
    Run(1.0f);
    ASSERT_TRUE(data->ShowAdInterstitial(nullptr, "lifeinter"));
    auto calls = TakeAttribution();
    ASSERT_EQ(calls.size(), 2u);
    // The whole object is compared, so an extra field fails the test as much as a missing one.
    EXPECT_EQ(calls[0]["fields"], (nlohmann::json{{"source", SdkManager::kAdRevenueSource},
                                                  {"revenue", Network().Settings().rewardedRevenue},
                                                  {"currency", "USD"},
                                                  {"adRevenueNetwork", LocalAdNetwork::kNetworkName},
                                                  {"adRevenueUnit", AdTest::kRewardedUnit},
                                                  {"adRevenuePlacement", "wheel"}}));
    EXPECT_EQ(calls[1]["fields"]["adRevenueUnit"], AdTest::kInterUnit);
    EXPECT_EQ(calls[1]["fields"]["adRevenuePlacement"], "lifeinter");
}

TEST_F(AdFixture, MissingAdSettingsFallBackToTheBuiltInOnesAndNoneIsLogged) {
    nlohmann::json config = AdTest::AdConfig();
    config.erase("MAX_SdkKey");
    // An empty setting falls back just like the key erased above. The interstitial unit is still
    // configured and keeps its own value.
    config["MAX_ReAdUnitId"] = "";
    config["IsDebug"] = true;
    SdkManager& sdk = Start(config);
    std::regex unitId("[0-9a-f]{16}");
    EXPECT_TRUE(std::regex_match(sdk.MAX_ReAdUnitId(), unitId));
    EXPECT_NE(sdk.MAX_ReAdUnitId(), AdTest::kRewardedUnit);
    EXPECT_EQ(sdk.MAX_InterAdUnitId(), AdTest::kInterUnit);
    EXPECT_TRUE(sdk.HasAdSdkKey());
    EXPECT_TRUE(sdk.IsRewardedVideoAvailable());

    // The debug flag opens the mediation debugger; it names units by their last digits only.
    Node* debugger = Overlay("MediationDebugger");
    ASSERT_NE(debugger, nullptr);
    std::string units = debugger->FindDeep("TextUnits")->GetComponent<Text>()->GetText();
    // A unit id has 16 digits, so substr(12) leaves the last four.
    EXPECT_NE(units.find("Rewarded …" + sdk.MAX_ReAdUnitId().substr(12) + ": ready"), std::string::npos)
        << units;
    EXPECT_NE(units.find("Banner"), std::string::npos);
    ASSERT_TRUE(Press("MediationDebugger", "BtClose"));
    EXPECT_EQ(Overlay("MediationDebugger"), nullptr);

    for (const std::string& line : log.Lines()) {
        for (const std::string& secret : {sdk.MAX_ReAdUnitId(), std::string(AdTest::kInterUnit)}) {
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
        }
    }
}

TEST_F(AdFixture, WhenTheNetworkCannotStartTheGameRunsWithoutAds) {
    SdkManager& sdk = Make();
    // Must come before InitSdk, which is what starts the network.
    Network().SetCanStart(false);
    sdk.InitSdk();
    Run(5.0f);
    int called = 0;
    EXPECT_FALSE(data->ShowRewardVideo(VideoType::Shop, [&] { ++called; }));
    EXPECT_FALSE(data->ShowAdInterstitial([&] { ++called; }, "chaping"));
    // True means the request was accepted, not that a banner is visible; none appears below.
    EXPECT_TRUE(sdk.ShowAdBanner());
    Run(5.0f);
    EXPECT_EQ(called, 0);
    EXPECT_EQ(Overlay("AdBanner"), nullptr);
    EXPECT_EQ(Overlay("AdRewardedVideo"), nullptr);
    // One line from the network covers the whole run, however often an ad is asked for.
    EXPECT_EQ(std::count_if(
                  log.Lines().begin(), log.Lines().end(),
                  [](const std::string& line) { return line.find("[LocalAdNetwork]") != std::string::npos; }),
              1);
}

TEST_F(AdFixture, TheDriversReadySettingMakesAnAdAvailableAtOnceAndNoneTakesItAway) {
    SdkManager& sdk = Start();
    Network().SetReady(AdFormat::Rewarded, false);
    EXPECT_FALSE(sdk.IsRewardedVideoAvailable());
    EXPECT_FALSE(sdk.ShowAdRewardVideo("shopback", nullptr, nullptr));
    Run(100.0f); // the load it starts and every retry find no fill
    EXPECT_FALSE(sdk.IsRewardedVideoAvailable());
    EXPECT_GT(sdk.ReRetryAttempt(), 0);
    // No frame runs between this and the checks: the ad is available at once and the attempt
    // counter is already back at 0.
    Network().SetReady(AdFormat::Rewarded, true);
    EXPECT_TRUE(sdk.IsRewardedVideoAvailable());
    EXPECT_EQ(sdk.ReRetryAttempt(), 0);
    EXPECT_TRUE(sdk.GetServices().Ads().IsInterstitialReady(sdk.MAX_InterAdUnitId()));
}

} // namespace
} // namespace Quenbrook
