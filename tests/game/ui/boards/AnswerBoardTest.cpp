/*
 * Drives the answer board through whole questions: showing and shuffling its buttons, tapping one,
 * spending props, and running the tutorial and button themes. Each test installs callbacks, calls
 * Show to open a question, steps the engine clock, then reads button state, the player's balances
 * and the recorded events. Answer index 0 is the right one wherever its button lands, so tests
 * pick a right or wrong tap by index and not by position. Show reopens a board closed by an
 * answer, and entrance time has to pass before a tap or timing check means anything.
 */
#include "game/ui/boards/AnswerBoard.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/events/TaskKind.h"
#include "game/ui/boards/BoardSurfaces.h"
#include "tests/game/ui/boards/BoardFixture.h"

namespace Quenbrook {
namespace {

using Testing::BoardFixture;
using AnswerBoardTest = BoardFixture;

// A seed whose first draws of Range(0, n) are exactly the wanted ones.
uint32_t SeedDrawing(int n, const std::vector<int>& draws) {
    // Each candidate starts a fresh generator, so the draws are compared from the very first one.
    // The search is bounded, because a sequence that cannot occur, such as a draw outside the
    // range, would otherwise loop forever.
    for (uint32_t seed = 1; seed < 200000; ++seed) {
        Random random(seed);
        bool match = true;
        for (int d : draws) {
            match = match && random.Range(0, n) == d;
        }
        if (match) {
            return seed;
        }
    }
    // The failure is recorded but does not stop the calling test, which goes on with seed 0 and
    // will probably report wrong positions too. Read this message first.
    ADD_FAILURE() << "no seed draws the wanted sequence";
    return 0;
}

TEST_F(AnswerBoardTest, LaysOutTwoThreeAndFourAnswersInListOrderOnAReplay) {
    struct Case {
        int order;
        std::vector<Vec2> positions; // of the buttons that are on
    };
    const Case cases[] = {
        {3, {{0, 300}, {0, 160}}},
        {2, {{0, 347}, {0, 234}, {0, 125}}},
        {1, {{0, 360}, {0, 250}, {0, 140}, {0, 30}}},
    };
    for (const auto& c : cases) {
        // The last argument set to true keeps list order, so no seed is needed and button i takes
        // slot i. The rows grow from two answers to four, which also proves that buttons turned
        // off by a short question come back on for a longer one.
        answers->Show(0.25f, c.order, true);
        for (size_t i = 0; i < 4; ++i) {
            Node& node = answers->GetParts().AnswerList[i]->GetNode();
            ASSERT_EQ(node.ActiveSelf(), i < c.positions.size()) << c.order << " button " << i;
            if (i < c.positions.size()) {
                EXPECT_EQ(node.LocalPosition(), c.positions[i]) << c.order << " button " << i;
                EXPECT_EQ(Answer(static_cast<int>(i)).IsRight(), i == 0);
            }
        }
    }
    // The four-answer layout is where the scene put the buttons: it survives a two-answer question.
    EXPECT_EQ(answers->LayoutFor(4), (std::vector<Vec2>{{0, 360}, {0, 250}, {0, 140}, {0, 30}}));
    EXPECT_EQ(Answer(0).Word(), "Noé");
}

// Button i, from first to last, trades places with the button whose index is drawn. For order 2
// the slots start at 347, 234, 125 and the draws are 2, 0, 1: after the first swap button 0 is at
// 125 and button 2 at 347, after the second button 0 is at 234 and button 1 at 125, after the
// third button 1 is at 347 and button 2 at 125. A shuffle with another order of draws or swaps
// would fail here.
TEST_F(AnswerBoardTest, ShufflesBySwappingEachButtonWithADrawnOne) {
    struct Case {
        int order;
        int n;
        std::vector<int> draws;
        std::vector<Vec2> positions;
    };
    const Case cases[] = {
        // Button 0 swaps with itself, then button 1 with button 0: the right answer ends below.
        {3, 2, {0, 0}, {{0, 160}, {0, 300}}},
        {2, 3, {2, 0, 1}, {{0, 234}, {0, 347}, {0, 125}}},
        {1, 4, {3, 3, 0, 1}, {{0, 140}, {0, 250}, {0, 30}, {0, 360}}},
    };
    for (const auto& c : cases) {
        // The seed has to be set right before Show, since any draw in between would use up part of
        // the wanted sequence.
        engine->GetRandom().Seed(SeedDrawing(c.n, c.draws));
        answers->Show(0.25f, c.order, false);
        for (int i = 0; i < c.n; ++i) {
            EXPECT_EQ(Answer(i).GetNode().LocalPosition(), c.positions[static_cast<size_t>(i)])
                << "order " << c.order << " button " << i;
        }
    }
}

TEST_F(AnswerBoardTest, AQuestionWithMoreAnswersThanButtonsShowsOnlyWhatHasAButton) {
    auto config = std::make_shared<LevelConfig>();
    config->LevelList = {Item(1, "¿Cuántos?", {"Uno", "Dos", "Tres", "Cuatro", "Cinco"}, "")};
    data->Catalogue().SetLevelAsset(config);
    // The four slots are read before the shuffles, as the reference that each result must be a
    // rearrangement of.
    const std::vector<Vec2> layout = answers->LayoutFor(4);
    // Every draw of Range(0, 5) that names a fifth button would swap with one that does not exist.
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        engine->GetRandom().Seed(seed);
        answers->Show(0.0f, 1, false);
        std::vector<Vec2> placed;
        for (int i = 0; i < 4; ++i) {
            EXPECT_TRUE(Answer(i).GetNode().ActiveSelf());
            placed.push_back(Answer(i).GetNode().LocalPosition());
        }
        // Button order does not matter here, only that the four buttons fill the four slots with
        // none lost and none shared. A swap with a fifth, absent button would break that.
        EXPECT_TRUE(std::is_permutation(placed.begin(), placed.end(), layout.begin())) << "seed " << seed;
    }
    EXPECT_EQ(Answer(3).Word(), "Cuatro");
}

// The delay of 0.25 s holds the scale at zero, so the first button is still invisible when the
// delay has just run out. It is at rest by 0.65 s and the last button by 0.85 s.
TEST_F(AnswerBoardTest, ButtonsPopInAndComeToRest) {
    answers->Show(0.25f, 1, true);
    EXPECT_FLOAT_EQ(Answer(0).GetNode().LocalScale().x, 0.0f);
    Run(0.25f);
    EXPECT_FLOAT_EQ(Answer(0).GetNode().LocalScale().x, 0.0f);
    Run(0.4f);
    EXPECT_NEAR(Answer(0).GetNode().LocalScale().x, 0.95f, 1e-4f);
    Run(0.2f);
    EXPECT_NEAR(Answer(3).GetNode().LocalScale().x, AnswerItem::kRestScale, 1e-4f);
}

TEST_F(AnswerBoardTest, ATapFlipsTheButtonAndTheVerdictArrivesAfterOneSixtyFiveSeconds) {
    for (bool right : {true, false}) {
        SCOPED_TRACE(right ? "right" : "wrong");
        std::vector<bool> verdicts;
        int timerStops = 0;
        AnswerBoardActions actions;
        actions.Verdict = [&](bool r) { verdicts.push_back(r); };
        actions.StopTimer = [&] { ++timerStops; };
        // The callbacks capture this pass's locals by reference, so they are installed anew on
        // each pass before anything can call them.
        answers->SetActions(actions);
        answers->Show(0.25f, 1, true);
        question->Show(0.25f, 1);
        // The buttons grow from scale zero, so the entrance must finish before a tap at their
        // position can count.
        Run(1.0f);
        // The balance carries over from the first pass to the second, so the reward is measured as
        // a difference and not against a fixed sum.
        const int diamonds = data->Diamond();

        Node& tapped = Answer(right ? 0 : 2).GetNode();
        Tap(tapped);
        EXPECT_EQ(timerStops, 1);
        EXPECT_EQ(data->Diamond(), diamonds + (right ? AnswerBoard::kRightDiamonds : 0));
        EXPECT_EQ(Answer(right ? 0 : 2).GetParts().ImgSelf->Picture(),
                  answers->GetAnswerButtonSprite(ButtonType::Between));
        for (int i = 0; i < 4; ++i) {
            EXPECT_FALSE(Answer(i).GetParts().BtSelf->Interactable());
        }
        Tap(Answer(1).GetNode()); // the board is closed to a second answer
        // At 0.3 s the flip stands at 90 degrees and the picture has already changed from the
        // pressed look to the verdict's look. The badge on the question board is fully visible by
        // the same moment, though only the answer board was tapped.
        Run(0.3f);
        EXPECT_NEAR(Answer(right ? 0 : 2).FlipAngle(), 90.0f, 1e-3f);
        EXPECT_EQ(Answer(right ? 0 : 2).GetParts().ImgSelf->Picture(),
                  answers->GetAnswerButtonSprite(right ? ButtonType::Right : ButtonType::Wrong));
        EXPECT_FLOAT_EQ(question->GetParts().CanvasGroup->Alpha(), 1.0f);
        EXPECT_EQ(question->GetParts().TextStates->GetText(), right ? "Correcto" : "Incorrecto");
        // Only a right answer dims the others.
        EXPECT_FLOAT_EQ(
            Answer(1).GetParts().ImgSelf->GetColor().g,
            (right ? BoardSurfaces::DimmedFace() : answers->GetAnswerButtonFace(ButtonType::Normal)).g);
        Run(1.3f); // 1.60 s
        EXPECT_TRUE(verdicts.empty());
        EXPECT_NEAR(tapped.LocalScale().y, AnswerItem::kRestScale, 1e-4f);
        Run(0.05f); // 1.65 s
        EXPECT_EQ(verdicts, std::vector<bool>{right});
        // The extra two seconds show that the verdict is sent once and that the second tap did not
        // queue another.
        Run(2.0f);
        EXPECT_EQ(verdicts.size(), 1u);
    }
}

TEST_F(AnswerBoardTest, ARightAnswerPaysTwoDiamondsAndItsFaithAtTheTap) {
    int faith = 0, flights = 0;
    AnswerBoardActions actions;
    actions.AddFaith = [&](Node& from, int amount) {
        EXPECT_EQ(from.Name(), "Answer0");
        faith += amount;
    };
    answers->SetActions(actions);
    answers->Show(0.0f, 1, false);
    Run(1.0f);
    // Click goes straight to the button without passing through pointer input. The balance goes
    // from 500 to 502 in the same call, with no step of the clock.
    Answer(0).GetParts().BtSelf->Click();
    EXPECT_EQ(data->Diamond(), 502);
    EXPECT_EQ(faith, 5);
    ASSERT_EQ(Analytics("asset:add").size(), 1u);

    // With the level's diamond reward connected, the reward pays them with its flight and the
    // board does not pay them a second time.
    actions.RightDiamondFlight = [&](Node&, int amount) { flights += amount; };
    answers->SetActions(actions);
    answers->Show(0.0f, 2, false);
    Run(1.0f);
    Answer(0).GetParts().BtSelf->Click();
    // The balance stays at 502 because the connected flight callback receives the 2 diamonds, and
    // this one only counts them. Paying in both places would give 504.
    EXPECT_EQ(data->Diamond(), 502);
    EXPECT_EQ(flights, 2);
}

// A hint costs 30 diamonds and a delete 20, and the rows sit on both sides of those prices. With
// 100 diamonds a hint leaves 100 - 30 + 2 = 72, while 29 is one short and leads to the video
// dialog. For a delete, 20 is just enough and leaves 0, while 19 is one short.
TEST_F(AnswerBoardTest, PropsArePaidWithAnOwnedOneThenDiamondsThenAFreeVideo) {
    struct Case {
        const char* name;
        bool hint;
        int owned;
        int diamonds;
        int freeVideos;
        int ownedAfter;
        int diamondsAfter; // a hint answers the question and so also pays the 2 diamonds
        bool dialog;
        bool used;
    };
    const Case cases[] = {
        {"hint owned", true, 2, 100, 3, 1, 102, false, true},
        {"hint diamonds", true, 0, 100, 3, 0, 72, false, true},
        {"hint video", true, 0, 29, 3, 0, 31, true, true},
        {"hint nothing left", true, 0, 29, 0, 0, 29, false, false},
        {"delete owned", false, 1, 100, 3, 0, 100, false, true},
        {"delete diamonds", false, 0, 20, 3, 0, 0, false, true},
        {"delete video", false, 0, 19, 3, 0, 19, true, true},
        {"delete nothing left", false, 0, 19, 0, 0, 19, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PropType prop = c.hint ? PropType::Hint : PropType::Delete;
        c.hint ? data->SetPropHint(c.owned) : data->SetPropDeleteAnswer(c.owned);
        data->SetDiamond(c.diamonds);
        // This loop can only lower the count of free videos, so for each prop the rows that need 3
        // must stand before the row that needs 0.
        while (data->GetDropAdCount(prop) > c.freeVideos) {
            data->MinusDropAdCount(prop);
        }
        int ends = 0, heads = 0, propAdds = 0;
        std::vector<PropType> dialogs;
        std::function<void()> videoDone;
        AnswerBoardActions actions;
        actions.RefreshHead = [&] { ++heads; };
        actions.DailyPropAdd = [&] { ++propAdds; };
        actions.ShowNoPropDialog = [&](PropType p, std::function<void()> done) {
            dialogs.push_back(p);
            videoDone = std::move(done);
        };
        answers->SetActions(actions);
        answers->Show(0.0f, 1, true);
        Run(1.0f);
        // Show and the entrance may have recorded calls of their own. Emptying both logs here
        // leaves just what the prop causes.
        SdkManager::CreateIfMissing().Recorder().Take();
        taskEvents.clear();

        answers->Hint([&] { ++ends; }, c.hint);
        EXPECT_EQ(dialogs.size(), c.dialog ? 1u : 0u);
        if (c.dialog) {
            EXPECT_EQ(dialogs[0], prop);
            EXPECT_EQ(ends, 0);
            EXPECT_FALSE(answers->IsAnswered());
            // Running the stored callback plays the part of a finished video. Until then the prop
            // has no effect: the end callback has not run and the question is still open.
            videoDone();
            EXPECT_EQ(data->GetDropAdCount(prop), c.freeVideos - 1);
        }
        EXPECT_EQ(c.hint ? data->PropHint() : data->PropDeleteAnswer(), c.ownedAfter);
        EXPECT_EQ(data->Diamond(), c.diamondsAfter);
        EXPECT_EQ(ends, c.used ? 1 : 0);
        const bool paid = c.used && !c.dialog;
        // The head is refreshed when diamonds bought the prop. An owned hint also earns 2
        // diamonds, yet it is expected to leave this count at zero.
        EXPECT_EQ(heads, paid && c.owned == 0 ? 1 : 0);
        // A prop won by video counts for neither the faith task nor the task chain.
        EXPECT_EQ(propAdds, paid ? 1 : 0);
        const std::vector<int> useProp{static_cast<int>(TaskKind::NormalUseProp)};
        EXPECT_EQ(std::count(taskEvents.begin(), taskEvents.end(), useProp), paid ? 1 : 0);
        auto costs = Analytics("asset:cost");
        if (paid && c.owned > 0) {
            ASSERT_EQ(costs.size(), 1u);
            EXPECT_EQ(costs[0][c.hint ? "1002" : "1004"], "1");
        } else if (paid) {
            ASSERT_EQ(costs.size(), 1u);
            EXPECT_TRUE(costs[0].contains("2001"));
        } else {
            EXPECT_TRUE(costs.empty());
        }
        // A hint acts on the right answer, index 0. A delete starts with the first wrong one in
        // the list, index 1.
        AnswerItem& target = Answer(c.hint ? 0 : 1);
        EXPECT_EQ(target.IsHinted(), c.used);
        EXPECT_EQ(answers->IsAnswered(), c.hint && c.used);
        if (c.used && !c.hint) {
            EXPECT_FLOAT_EQ(target.GetParts().TextAnswer->GetColor().a, AnswerItem::kHintAlpha);
            EXPECT_TRUE(target.GetParts().BtSelf->Interactable()); // a faded answer can still be tapped
        }
        // A used hint answers the question and its verdict is still on the way. Two seconds let it
        // finish while this row's locals, which the callbacks refer to, still exist.
        Run(2.0f);
    }
}

TEST_F(AnswerBoardTest, DeleteFadesOnlyWrongAnswersAndStopsFreeOnceAllAreGone) {
    std::vector<bool> verdicts;
    AnswerBoardActions actions;
    actions.Verdict = [&](bool r) { verdicts.push_back(r); };
    answers->SetActions(actions);
    data->SetPropDeleteAnswer(5);
    answers->Show(0.0f, 1, false);
    for (int i = 0; i < 4; ++i) {
        // Four calls meet three wrong answers, so 5 props go down to 2. An empty end callback is
        // accepted, and no verdict follows because a delete does not answer the question.
        answers->Hint({}, false);
    }
    EXPECT_FALSE(Answer(0).IsHinted());
    EXPECT_FLOAT_EQ(Answer(0).GetParts().TextAnswer->GetColor().a, 1.0f);
    for (int i = 1; i < 4; ++i) {
        EXPECT_TRUE(Answer(i).IsHinted()) << i;
    }
    EXPECT_EQ(data->PropDeleteAnswer(), 2); // the fourth found nothing and cost nothing
    EXPECT_EQ(data->Diamond(), 500);
    EXPECT_TRUE(verdicts.empty());
}

TEST_F(AnswerBoardTest, NoPropIsTakenOnceTheQuestionIsAnswered) {
    answers->Show(0.0f, 1, false);
    Answer(2).GetParts().BtSelf->Click();
    // The hint is granted after the answer, so a count still at 1 shows that the closed board
    // refused it and did not merely run out.
    data->SetPropHint(1);
    answers->Hint({}, true);
    EXPECT_EQ(data->PropHint(), 1);
}

TEST_F(AnswerBoardTest, TheTutorialLiftsTheRightAnswerAndPutsEveryButtonBack) {
    Node* pointed = nullptr;
    AnswerBoardGuide guide;
    guide.PointGuideHand = [&](Node& target) { pointed = &target; };
    answers->SetGuideHooks(guide);
    // These draws move the right answer from the top slot to the bottom one: swaps 0 with 2, 1
    // with 1, 2 with 1 and 3 with 0 leave button 0 at height 30. The hand must therefore follow
    // the right answer and not the first slot.
    engine->GetRandom().Seed(SeedDrawing(4, {2, 1, 1, 0}));
    answers->Show(0.0f, 1, false);
    answers->SetInGuide(true);
    EXPECT_EQ(pointed, &Answer(0).GetNode());
    EXPECT_EQ(Answer(0).GetNode().SortOrder(), AnswerBoard::kGuideSortOrder);
    EXPECT_EQ(Answer(1).GetNode().SortOrder(), AnswerBoard::kNormalSortOrder);
    answers->SetInGuide(false);
    EXPECT_EQ(Answer(0).GetNode().SortOrder(), AnswerBoard::kNormalSortOrder);

    std::vector<std::vector<int>> steps;
    EnumEventSystem::RegisterEvent(
        EnumEvent::GuideStep,
        EventListener::Keyed(this, 1, [&](int, const EventParams& p) { steps.push_back(*p); }));
    // The event has to carry this stored step, 4, which cannot be mistaken for the index of the
    // tapped answer, 0.
    data->SetGuideNormalStep(4);
    guide.IsNormalGuide = [] { return true; };
    answers->SetGuideHooks(guide);
    Answer(0).GetParts().BtSelf->Click();
    EXPECT_EQ(steps, (std::vector<std::vector<int>>{{4}}));
}

TEST_F(AnswerBoardTest, ButtonsAreDressedInTheButtonTheme) {
    data->SetThemeButtonId(2);
    answers->Show(0.0f, 1, true);
    EXPECT_EQ(Answer(0).GetParts().ImgSelf->Picture(), "Board/answer_2_normal");
    EXPECT_EQ(answers->GetAnswerButtonSprite(ButtonType::Between), "Board/answer_2_between");
    // A button type outside the enum falls back to the normal picture of theme 0, even while theme
    // 2 is chosen.
    EXPECT_EQ(answers->GetAnswerButtonSprite(static_cast<ButtonType>(9)), "Board/answer_0_normal");
    data->SetThemeButtonId(4);
    // A theme changed while a question is on the board reaches the buttons through this call, with
    // no new Show.
    answers->RefreshAnswerShow();
    EXPECT_EQ(Answer(3).GetParts().ImgSelf->Picture(), "Board/answer_4_normal");
    const AnswerBoard::Parts& parts = answers->GetParts();
    for (const auto& list : {parts.NormalSprites, parts.BetweenSprites, parts.LightSprites,
                             parts.RightSprites, parts.WrongSprites}) {
        for (const auto& picture : list) {
            EXPECT_TRUE(engine->Assets().FindPicture(picture)) << picture;
        }
    }
}

} // namespace
} // namespace Quenbrook
