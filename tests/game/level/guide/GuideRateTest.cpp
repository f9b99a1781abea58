/*
 * Checks the rating prompt twice over: RateLinks alone, as the building and filtering of
 * addresses, and the prompt in a loaded level scene. The scene tests replace the platform's
 * launcher with one that records each address, so nothing is really opened. LoadTenthLevel has to
 * come first in them, as it sets that launcher and brings the prompt up. The tests then press
 * stars and buttons by name and read the recorded addresses, the lit stars and the stored flag
 * that ends the prompt.
 */
#include "game/level/guide/GuideRate.h"

#include "engine/platform/DeviceInfo.h"
#include "engine/ui/Image.h"
#include "game/level/props/PropButtons.h"
#include "tests/game/level/LevelSceneFixture.h"

namespace Quenbrook::Testing {
namespace {

// Fixed values let the mail's address be compared character by character on every machine.
DeviceInfo Device() {
    DeviceInfo device;
    device.packageId = "com.quenbrook.trivia";
    device.appVersion = "1.2.0";
    device.deviceName = "desk";
    return device;
}

TEST(RateLinks, TheFeedbackMailCarriesTheFactsSupportNeedsEscaped) {
    RateLinks links{"help@quenbrook.example", "https://store.example/details?id="};
    // The body is percent-encoded: %0A is a line break, %2A an asterisk and %27 the apostrophe of
    // "don't". It starts with three line breaks, so the facts stand below the place where the
    // player writes.
    EXPECT_EQ(
        links.FeedbackMailUrl(Device(), "Linux"),
        "mailto:help@quenbrook.example?subject=PLAYER_FEEDBACK&body=%0A%0A%0A%2A%2A%2A%2A%2A%2A%2A%0APlease%"
        "20don%27t%20delete%20the%20important%20info%20below%21%0AVersion%3A%20%201.2.0%0APlatform%3A%"
        "20Linux%"
        "0APackageName%3A%20com.quenbrook.trivia%0A%0ASent%20from%20my%20desk");
    EXPECT_EQ(links.StoreUrl(Device()), "https://store.example/details?id=com.quenbrook.trivia");

    // A configured address cannot add fields of its own to the mail.
    RateLinks sneaky{"a@b.example?cc=all@b.example&body=x", ""};
    // The address's own ?, = and & come out as %3F, %3D and %26, so the first bare ? is the one
    // before the subject. With position 0, rfind matches at the very start or not at all, which
    // makes it a starts-with check.
    std::string url = sneaky.FeedbackMailUrl(Device(), "Linux");
    EXPECT_EQ(
        url.rfind("mailto:a@b.example%3Fcc%3Dall@b.example%26body%3Dx?subject=PLAYER_FEEDBACK&body=", 0), 0u)
        << url;
    // Nothing configured, nothing to open.
    EXPECT_EQ(RateLinks{}.FeedbackMailUrl(Device(), "Linux"), "");
    EXPECT_EQ(RateLinks{}.StoreUrl(Device()), "");
}

TEST(RateLinks, OnlyMailAndWebPagesAreOpened) {
    struct Case {
        const char* url;
        bool allowed;
    } cases[] = {{"mailto:a@b.example", true},     {"https://store.example", true},
                 {"HTTP://x.example", true},       {"market://details?id=x", false},
                 {"file:///etc/passwd", false},    {"javascript:alert(1)", false},
                 {"store.example/details", false}, {"", false}};
    for (const Case& c : cases) {
        EXPECT_EQ(RateLinks::IsAllowedUrl(c.url), c.allowed) << c.url;
    }
}

// The prompt in a level scene at the tenth level, with the system's opener recorded.
struct GuideRateTest : LevelSceneFixture {
    // The last argument of each launch, in order; its size tells how often the opener was called.
    std::vector<std::string> opened;

    void LoadTenthLevel() {
        engine->GetPlatform().SetLauncher([this](const std::vector<std::string>& argv) {
            opened.push_back(argv.back());
            return true;
        });
        // The catalogue is searched for the level displayed as 10, so the tests need not know how
        // many levels a chapter has. Both loops test the flag, or the outer one would go on and
        // could overwrite the match.
        bool found = false;
        for (int chapter = 1; chapter <= 5 && !found; ++chapter) {
            for (int level = 1; level <= 5 && !found; ++level) {
                if (data->Catalogue().DisplayedLevelNumber(chapter, level) == 10) {
                    data->SetCurrentChapter(chapter);
                    data->SetCurrentLevel(level);
                    found = true;
                }
            }
        }
        ASSERT_TRUE(found);
        data->SetCurrentOrder(0);
        Load();
        Run(1.0f);
    }
    GuideRate& Rate() { return *GuideRate::instance; }
    void Press(const std::string& name) {
        Find("Canvas/GuideRate/BackImage/" + name)->GetComponent<Button>()->Click();
    }
    int LitStars() {
        int lit = 0;
        for (Image* star : Rate().GetParts().StarImages) {
            // A star counts as lit by the picture it shows, which is what the player sees.
            lit += star->Picture() == Rate().GetParts().StarLight ? 1 : 0;
        }
        return lit;
    }
};

TEST_F(GuideRateTest, ThreeStarsOpenTheFeedbackMailAndKeepThePromptOpen) {
    LoadTenthLevel();
    ASSERT_TRUE(Rate().GetNode().ActiveSelf());
    EXPECT_FALSE(TimeCount::instance->IsRunning());
    // All five are lit from the start, which is why the five-star test presses the rate button
    // without touching a star.
    EXPECT_EQ(LitStars(), 5);
    Press("Star3");
    EXPECT_EQ(LitStars(), 3);
    // Reading the events also empties the record, so the next read holds just what the rate button
    // sent.
    EventNames();
    Press("RateButton");
    EXPECT_EQ(EventNames(), std::vector<std::string>{"level:click:rate_open"});
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].rfind("mailto:support@quenbrook.example?subject=PLAYER_FEEDBACK&body=", 0), 0u)
        << opened[0];
    EXPECT_TRUE(Rate().GetNode().ActiveSelf());
    EXPECT_FALSE(data->GuideRateGame());

    // Closing resets the stars, lets the time run again and leaves the prompt due next time.
    Press("CloseButton");
    EXPECT_FALSE(Rate().GetNode().ActiveSelf());
    EXPECT_EQ(LitStars(), 5);
    EXPECT_TRUE(TimeCount::instance->IsRunning());
    EXPECT_TRUE(PropButtons::RatingPromptDue(20, 0, data->GuideRateGame()));
}

TEST_F(GuideRateTest, FiveStarsOpenTheStorePageAndEndThePromptForGood) {
    LoadTenthLevel();
    Press("RateButton");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0],
              "https://play.google.com/store/apps/details?id=" + engine->GetPlatform().Device().packageId);
    EXPECT_TRUE(data->GuideRateGame());
    EXPECT_FALSE(Rate().GetNode().ActiveSelf());
    EXPECT_TRUE(TimeCount::instance->IsRunning());

    opened.clear();
    // The same level loads again, and just the stored flag can now keep the prompt away.
    Load();
    Run(1.0f);
    EXPECT_FALSE(Rate().GetNode().ActiveSelf());
}

TEST_F(GuideRateTest, AnAddressOfAnotherKindIsNotOpened) {
    LoadTenthLevel();
    RateLinks links = Rate().GetParts().Links;
    // Only the store address is changed, so five stars take the usual path and stop at the check
    // of the scheme. The prompt still counts as done, though nothing opened.
    links.StoreDetailsUrl = "file:///tmp/";
    Rate().SetLinks(links);
    Press("RateButton");
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(data->GuideRateGame());
}

} // namespace
} // namespace Quenbrook::Testing
