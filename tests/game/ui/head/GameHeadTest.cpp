/*
 * Drives the head strip of a loaded scene through its public calls and real pointer input, then
 * reads the results from its parts, the player store, the analytics recorder and the sound
 * recorder. HeadFixture builds a fresh head on every load and keeps a clock, elapsed, that RunTo
 * advances in frames of 1/120 s. Times in a test therefore count from the last Load or Restart.
 * Hooks and actions belong to one head, so a test sets them after the load that built it.
 */
#include "game/ui/head/GameHead.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/game/ui/head/HeadFixture.h"

namespace Quenbrook {
namespace {

using HeadTest::HeadFixture;

// Flights aim at the node found through kDiamondIconPath from the scene root, so that path must
// lead to the very node that carries DiamondImage. Renaming a node on the way breaks the first
// lookup, and the loop guards the children looked up by name below the container.
TEST_F(HeadFixture, TheBuiltHeadHasItsNamedObjectsAndFlightsFindItsDiamondIcon) {
    EXPECT_EQ(GameHead::instance, head);
    Node* icon = engine->Scenes().SceneRoot().Find(GameHead::kDiamondIconPath);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon, &head->GetParts().DiamondImage->GetNode());
    for (const char* path : {"BtDiamond/TextDiamond", "BtDiamond/Particle", "TextLevel", "BtSetting"}) {
        EXPECT_NE(head->GetParts().Container->Find(path), nullptr) << path;
    }
    EXPECT_EQ(head->GetParts().Container->Name(), "Container");
    EXPECT_EQ(&head->GetParts().BtSetting->GetNode(), head->GetParts().Container->Find("BtSetting"));
    // Exactly one listener: a second one would run the settings action twice for each tap.
    EXPECT_EQ(head->GetParts().BtSetting->ListenerCount(), 1u);
}

// The strip rests 120 units above its layout height: here 580 + 120 = 700 while hidden and 580
// while shown. The settings button goes off in the same call that starts a slide, before any frame
// has run, and comes back on only at the end of Show, not of Hide.
TEST_F(HeadFixture, WaitsAboveTheScreenThenSlidesInAndOutWithItsButtonsOffOnTheWay) {
    const float shown = head->LayoutY();
    EXPECT_FLOAT_EQ(shown, 580.0f);
    EXPECT_FLOAT_EQ(head->GetParts().Container->LocalPosition().y, shown + 120.0f);

    head->Show();
    EXPECT_FALSE(head->GetParts().BtSetting->Interactable());
    RunTo(0.25f);
    // At 0.25 s the strip must be strictly between the two heights, which rules out a jump to
    // either end.
    EXPECT_GT(head->GetParts().Container->LocalPosition().y, shown);
    EXPECT_LT(head->GetParts().Container->LocalPosition().y, shown + 120.0f);
    EXPECT_FALSE(head->GetParts().BtSetting->Interactable());
    RunTo(0.51f);
    EXPECT_FLOAT_EQ(head->GetParts().Container->LocalPosition().y, shown);
    EXPECT_TRUE(head->GetParts().BtSetting->Interactable());

    // Only the fixture's clock goes back to zero. Without this elapsed would already stand at 0.51
    // and the next RunTo would run no frame at all.
    Restart();
    head->Hide();
    EXPECT_FALSE(head->GetParts().BtSetting->Interactable());
    RunTo(0.51f);
    EXPECT_FLOAT_EQ(head->GetParts().Container->LocalPosition().y, shown + 120.0f);
    EXPECT_FALSE(head->GetParts().BtSetting->Interactable());
}

// Sends pointer events through the engine's input instead of calling the click handler, so the
// button's own interactable state decides whether a tap counts.
TEST_F(HeadFixture, ATapOnTheSettingsButtonCountsOnlyOnceTheStripHasArrived) {
    int opened = 0;
    head->SetOpenSettingAction([&] { ++opened; });
    head->Show();
    RunTo(0.4f);
    auto tap = [&] {
        // The position is read again for each tap because the button travels with the strip. At
        // 0.4 s it is still on its way, so the miss comes from the button being off and not from
        // tapping the wrong place.
        Vec2 p = head->GetParts().BtSetting->GetNode().WorldPosition();
        engine->Input().PointerDown(p);
        engine->Input().PointerUp(p);
    };
    tap();
    EXPECT_EQ(opened, 0);
    RunTo(0.6f);
    tap();
    EXPECT_EQ(opened, 1);
}

// The label is not bound to the store: SetDiamond alone leaves the old text, and Init copies the
// stored number into it. Init also raises the Prop event, which the fixture counts in propEvents.
TEST_F(HeadFixture, InitShowsTheStoredDiamondsAndTellsThePropButtons) {
    data->SetDiamond(731);
    EXPECT_NE(head->GetParts().TextDiamond->GetText(), "731");
    head->Init();
    EXPECT_EQ(head->GetParts().TextDiamond->GetText(), "731");
    EXPECT_EQ(propEvents, 1);
}

TEST_F(HeadFixture, TheLevelLabelNumbersLevelsByTheirFirstQuestionOutsideTheChallenge) {
    auto levels = std::make_shared<LevelConfig>();
    auto question = [](int id, int chapter, int level, int order) {
        LevelItem item;
        item.ID = id;
        item.Chapter = chapter;
        item.Level = level;
        item.Order = order;
        return item;
    };
    // List position and Order disagree on purpose: question 9 stands first in the list with Order
    // 2, while question 12 has Order 1 and so opens level 1 of chapter 2.
    levels->LevelList = {question(9, 2, 1, 2), question(12, 2, 1, 1), question(13, 2, 2, 1)};
    data->Catalogue().SetLevelAsset(levels);
    data->SetCurrentChapter(2);
    data->SetCurrentLevel(1);
    head->SetLevel();
    EXPECT_EQ(head->GetParts().TextLevel->GetText(), "Nivel 5");

    bool challenge = true;
    GameHead::ChallengeHooks hooks;
    hooks.IsChallengeMode = [&] { return challenge; };
    head->SetChallengeHooks(hooks);
    data->SetCurrentLevel(2);
    head->SetLevel();
    EXPECT_EQ(head->GetParts().TextLevel->GetText(), "Nivel 5");
    challenge = false;
    head->SetLevel();
    EXPECT_EQ(head->GetParts().TextLevel->GetText(), "Nivel 5");
}

// One handler serves every scene, and the event name it logs depends on the scene that is loaded.
// Each pass loads its scene anew, which also empties both recorders, so the expected lists hold
// one press only.
TEST_F(HeadFixture, TheSettingsButtonOpensTheScenesSettingsAndLogsByScene) {
    struct Case {
        const char* scene;
        const char* event;
    };
    for (const Case& c : {Case{"Start", "login:click:setting"}, Case{"Main", "level:click:pause"},
                          Case{"Infinite", "limit:click:pause"}}) {
        SCOPED_TRACE(c.scene);
        Load(c.scene);
        int opened = 0;
        head->SetOpenSettingAction([&] { ++opened; });
        head->OnClickBtSetting();
        EXPECT_EQ(opened, 1);
        // LoggedEvents keeps only names with a colon and merges equal neighbours, so this checks
        // which event was logged and not how many times.
        EXPECT_EQ(LoggedEvents(), std::vector<std::string>{c.event});
        EXPECT_EQ(device->TakeEffects(), std::vector<std::string>{"Click"});
    }
}

// With IsChallengeMode true the press goes to FinishLevel instead of the settings action, and
// IsBusy can hold that back. A press while busy is still logged and still clicks; only the finish
// is dropped, and it is not made up for later.
TEST_F(HeadFixture, InTheChallengeTheSettingsButtonEndsTheGameUnlessTheSceneIsBusy) {
    Load("Challenge");
    int opened = 0;
    int finished = 0;
    bool busy = true;
    head->SetOpenSettingAction([&] { ++opened; });
    head->SetChallengeHooks({.IsChallengeMode = [] { return true; },
                             .IsBusy = [&] { return busy; },
                             .FinishLevel = [&] { ++finished; }});
    head->OnClickBtSetting();
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(LoggedEvents(), std::vector<std::string>{"challenge:click:back"});
    busy = false;
    head->OnClickBtSetting();
    EXPECT_EQ(finished, 1);
    // The first look emptied the recorder, so this list belongs to the second press alone. The
    // effects below were not taken in between and therefore hold both clicks.
    EXPECT_EQ(LoggedEvents(), std::vector<std::string>{"challenge:click:back"});
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(device->TakeEffects(), (std::vector<std::string>{"Click", "Click"}));
}

TEST_F(HeadFixture, TheGlowTurnsWhileOnAndStopsWhenOff) {
    head->SetParticleState(true);
    EXPECT_TRUE(head->GetParts().Particle->ActiveSelf());
    RunTo(0.5f);
    const float turned = head->GetParts().Particle->LocalRotation();
    EXPECT_NE(turned, 0.0f);
    // Switching on a glow that is already on must leave it turning, as the changed angle 0.1 s
    // later shows.
    head->SetParticleState(true);
    RunTo(0.6f);
    EXPECT_NE(head->GetParts().Particle->LocalRotation(), turned);
    head->SetParticleState(false);
    EXPECT_FALSE(head->GetParts().Particle->ActiveSelf());
    // Read after the switch-off, so any turn still running would move the angle away from it
    // during the next 0.4 s.
    const float stopped = head->GetParts().Particle->LocalRotation();
    RunTo(1.0f);
    EXPECT_FLOAT_EQ(head->GetParts().Particle->LocalRotation(), stopped);
}

} // namespace
} // namespace Quenbrook
