/*
 * Sends text commands to the Driver and compares its JSON answers, over a live scene holding a
 * button, its label and an inactive panel. Commands step the engine themselves, so game time moves
 * only as far as they ask, and a test can check both the answer and the exact time it took. Clicks
 * are counted by listeners to tell a tap that arrived from one that was merely answered.
 */
#include "engine/driver/Driver.h"

#include "engine/Engine.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"

#include <gtest/gtest.h>

namespace Quenbrook {
namespace {

using Json = nlohmann::json;

// Adds nothing to Component. It gives the canvas a component on which a test can schedule a
// delayed call.
struct Holder : Component {};

// The driver over a small live scene at four frames a second, so that every time is exact.
struct DriverTest : ::testing::Test {
    Engine engine{EngineSetup{}};
    // Four frames a second make a step of 0.25 s, which a float holds exactly, so sums such as 1.5
    // and 11.75 can be compared for equality.
    Driver driver{engine, DriverHooks{}, 4};
    Node* canvas = nullptr;
    Node* panel = nullptr;
    Button* ok = nullptr;
    int clicks = 0;

    void SetUp() override {
        // The builder fills the node pointers when the scene is built, so they may be used only
        // after the load below has gone through.
        engine.Scenes().Register("Scene", [this](Node& root) {
            canvas = &root.AddChild("Canvas");
            canvas->AddComponent<Holder>();
            panel = &canvas->AddChild("Panel");
            panel->SetActive(false);
            Node& button = canvas->AddChild("BtOK");
            button.SetSize({200, 80});
            button.AddComponent<Image>();
            ok = &button.AddComponent<Button>();
            ok->AddListener([this] { ++clicks; });
            button.AddChild("Label").SetSize({200, 80});
        });
        engine.Scenes().LoadScene("Scene");
        engine.Scenes().EndOfFrame();
    }
    Json Send(const std::string& command) { return Json::parse(driver.Execute(command)); }
    // A wait of zero seconds reads the clock without moving it.
    double Now() { return Send("wait 0")["t"]; }
};

TEST_F(DriverTest, WaitForStepsWholeFramesUntilTheObjectIsActive) {
    // Due after 1.0 s, that is four frames, so the wait below must answer with t at exactly 1.0.
    canvas->GetComponent<Holder>()->After(1.0f, [this] { panel->SetActive(true); });
    EXPECT_EQ(Send("waitfor Panel"), (Json{{"ok", true}, {"t", 1.0}}));
    EXPECT_EQ(Send("waitfor Canvas/Panel 5"), (Json{{"ok", true}, {"t", 1.0}})); // there already: no frame

    EXPECT_EQ(Send("waitfor Nothing 0.5"), (Json{{"ok", false}, {"error", "timeout"}}));
    // The failed wait used up its whole limit: 1.0 plus 0.5. The next one adds the default ten
    // seconds and reaches 11.5.
    EXPECT_EQ(Now(), 1.5);
    EXPECT_EQ(Send("waitfor Nothing")["error"], "timeout"); // ten seconds unless told
    EXPECT_EQ(Now(), 11.5);

    // An object under a switched-off parent is not active.
    canvas->SetActive(false);
    EXPECT_EQ(Send("waitfor Panel 0.25")["error"], "timeout");

    // Malformed commands must be refused before any frame is stepped. The time at the end is 11.5
    // plus the single 0.25 s wait above, with nothing added by these four.
    for (const char* bad : {"waitfor", "waitfor Panel soon", "waitfor Panel -1", "waitfor Panel 1 2"}) {
        Json answer = Send(bad);
        EXPECT_EQ(answer["ok"], false) << bad;
        EXPECT_EQ(answer["error"], "usage: waitfor QUERY [SECONDS]") << bad;
    }
    EXPECT_EQ(Now(), 11.75);
}

TEST_F(DriverTest, ATapOnAButtonThatTakesNoTapsSaysSoAndClicksNothing) {
    ok->SetInteractable(false);
    const Json refused = {{"ok", false}, {"error", "not interactable"}, {"hit", "Canvas/BtOK"}};
    EXPECT_EQ(Send("tap BtOK"), refused);
    EXPECT_EQ(Send("tap BtOK/Label"), refused); // the label is part of the button
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(ok->IsPressed());

    ok->SetInteractable(true);
    EXPECT_EQ(Send("tap BtOK/Label"), (Json{{"ok", true}, {"hit", "Canvas/BtOK"}}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(DriverTest, ATapOnACoveredObjectReachesWhatCoversItAndSaysSo) {
    // A dialog's backdrop that closes on a tap, and a mask above it that takes taps and does nothing.
    Node& backdrop = canvas->AddChild("Backdrop");
    // Large enough to cover the button, and added after it, so it lies on top and takes the tap.
    backdrop.SetSize({720, 1280});
    backdrop.AddComponent<Image>();
    int backdropTaps = 0;
    backdrop.AddComponent<Button>().AddListener([&] { ++backdropTaps; });
    // The answer is a failure for BtOK, yet the tap is really delivered: the backdrop's listener
    // runs, as it would under a player's finger.
    EXPECT_EQ(Send("tap BtOK"), (Json{{"ok", false}, {"error", "blocked"}, {"by", "Canvas/Backdrop"}}));
    EXPECT_EQ(backdropTaps, 1);
    EXPECT_EQ(Send("tap Backdrop"), (Json{{"ok", true}, {"hit", "Canvas/Backdrop"}}));
    EXPECT_EQ(backdropTaps, 2);

    Node& mask = canvas->AddChild("Mask");
    mask.SetSize({720, 1280});
    mask.AddComponent<Image>();
    // The mask has an image but no button. It still stops the tap, so neither the backdrop nor
    // BtOK counts another click.
    EXPECT_EQ(Send("tap BtOK"), (Json{{"ok", false}, {"error", "blocked"}, {"by", "Canvas/Mask"}}));
    EXPECT_EQ(backdropTaps, 2);
    EXPECT_EQ(clicks, 0);
}

TEST_F(DriverTest, ScrollMovesTheContentByExactlyTheDistanceWithinItsEnds) {
    // A 400-unit view over 1000 units of content: offsets 0 to 600.
    struct Case {
        bool vertical;
        float start;
        const char* distance;
        double offset;
    };
    // Each row gives direction, starting offset, distance and resulting offset. Going 40 on from
    // 590 stops at 600, and going back 100 from 30 stops at 0. Small steps such as 3 or -1 must
    // arrive in full as well.
    const Case cases[] = {
        {true, 0, "100", 100},  {true, 100, "250.5", 350.5}, {true, 300, "-40", 260}, {true, 0, "3", 3},
        {true, 300, "-5", 295}, {true, 595, "3", 598},       {true, 2, "-1", 1},      {true, 200, "0", 200},
        {true, 590, "40", 600}, {true, 30, "-100", 0},       {false, 0, "120", 120},  {false, 500, "-7", 493},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.vertical ? "vertical " : "horizontal ") + std::to_string(c.start) +
                     " by " + c.distance);
        Node& node = canvas->AddChild("List");
        node.SetSize({400, 400});
        node.AddComponent<Image>();
        Node& content = node.AddChild("Content");
        content.SetSize({1000, 1000});
        content.AddComponent<Image>();
        auto& view = node.AddComponent<ScrollView>();
        view.SetVertical(c.vertical);
        view.SetContent(&content);
        view.SetOffset(c.start);
        EXPECT_EQ(Send(std::string("scroll List ") + c.distance), (Json{{"ok", true}, {"offset", c.offset}}));
        // Each pass adds another node called "List". Switching this one off keeps it from being
        // matched or covering the next one.
        node.SetActive(false);
    }
}

} // namespace
} // namespace Quenbrook
