#include <gtest/gtest.h>

#include <memory>

#include "game/services/ads/LocalAdNetwork.h"
#include "tests/game/home/StartFixture.h"

namespace Quenbrook::HomeTest {
namespace {

// The banner strip the ad network puts above every scene, if it is on screen.
bool BannerShown(Engine& engine) {
    Node* banner = engine.Scenes().PersistentRoot().Find("AdBanner");
    return banner && !banner->IsDestroyed() && banner->IsActiveInHierarchy();
}

// The home asks for the banner the moment it starts; an ad service that comes up only after the
// loading bar is over still puts it under the first home screen, and the request is asked once.
TEST_F(StartFixture, TheFirstHomeScreenGetsTheBannerAskedForBeforeTheAdServiceWasUp) {
    LocalAdNetwork& network = SdkManager::CreateIfMissing().GetServices().LocalAds();
    network.Settings().initSeconds = StartManager::kLoadingTime + 1.0f;
    int impressions = 0;
    auto life = std::make_shared<int>(0);
    network.BannerEvents().OnDisplayed.Add([&impressions](const AdInfo&) { ++impressions; }, life);
    LoadHome();
    EXPECT_TRUE(Shown("HomePart"));
    EXPECT_FALSE(network.IsInitialized());
    EXPECT_FALSE(BannerShown(engine));

    Run(1.0f);
    ASSERT_TRUE(network.IsInitialized());
    EXPECT_TRUE(BannerShown(engine));
    EXPECT_EQ(impressions, 1);

    Load(); // back from the level scene: the banner is still there, and paid once
    EXPECT_TRUE(BannerShown(engine));
    EXPECT_EQ(impressions, 1);
}

} // namespace
} // namespace Quenbrook::HomeTest
