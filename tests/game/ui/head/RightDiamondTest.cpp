/*
 * Covers the two rewards for a right answer: diamonds that fly to the head and a faith token that
 * flies to its button. In both the amount is credited inside the call, and the animation only
 * catches up with it. RightDiamondFixture wires the reward to a button and a recording action,
 * shows the head so that flights aim at its resting place, and restarts the clock. Since a load
 * replaces all of these objects, Reset must follow each one.
 */
#include "game/ui/head/RightDiamond.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/head/GoldFly.h"
#include "tests/game/ui/head/HeadFixture.h"

namespace Quenbrook {
namespace {

using HeadTest::ExpectNear;

struct RightDiamondFixture : HeadTest::HeadFixture {
    const Vec2 answer{120.0f, -300.0f};
    Node* faithButton = nullptr;
    std::vector<int> faithAdded;

    void SetUp() override {
        HeadFixture::SetUp();
        Reset();
    }
    // The scene's own objects are rebuilt by every load.
    void Reset() {
        faithButton = &canvas->AddChild("FaithButton");
        faithButton->SetLocalPosition({-280.0f, 420.0f});
        reward->SetFaithButton(faithButton);
        reward->SetAddFaithAction([this](int faith) { faithAdded.push_back(faith); });
        // Runs 70 frames, about 0.58 s, which outlasts the head's slide of about 0.5 s. These
        // frames bypass the fixture's clock.
        ShowHead();
        head->Init();
        Restart();
    }
};

// The store has the 2 diamonds at once, while the head keeps its old text until the landing. The
// flight starts at about 0.4 s and lasts 0.85 s, so the text changes just after 1.25 s.
TEST_F(RightDiamondFixture, PaysTwoDiamondsAtOnceAndTheHeadCountsThemWhenTheFlightLands) {
    EXPECT_EQ(RightDiamond::instance, reward);
    const int before = data->Diamond();
    const std::string shown = head->GetParts().TextDiamond->GetText();
    reward->Show(answer);
    EXPECT_EQ(data->Diamond(), before + 2);
    ExpectNear(reward->GetNode().WorldPosition(), answer + Vec2{0.0f, 40.0f}, 0.01f);

    Node& fly = reward->GetParts().Fly->GetNode();
    RunTo(0.39f);
    EXPECT_FALSE(fly.ActiveSelf());
    RunTo(0.41f);
    EXPECT_TRUE(fly.ActiveSelf());
    // Diamond 9 is the slowest, so just after the start it is still near the label and at 1.24 s
    // it is the one yet to land.
    ExpectNear(reward->GetParts().Fly->GetParts().Golds[9]->WorldPosition(), answer + Vec2{0.0f, 40.0f},
               20.0f);

    RunTo(1.24f);
    EXPECT_EQ(head->GetParts().TextDiamond->GetText(), shown);
    const Vec2 icon = head->GetParts().DiamondImage->GetNode().WorldPosition();
    ExpectNear(reward->GetParts().Fly->GetParts().Golds[9]->WorldPosition(), icon, 20.0f);
    // The flight starts on the frame after the label's 0.4 s mark.
    RunTo(1.27f);
    EXPECT_EQ(head->GetParts().TextDiamond->GetText(), std::to_string(before + 2));
    EXPECT_FALSE(fly.ActiveSelf());
    EXPECT_EQ(device->TakeEffects(), std::vector<std::string>{"Diamond"});
}

// The label climbs from -50 to 50 over 0.8 s, with full opacity at the halfway mark of 0.4 s.
TEST_F(RightDiamondFixture, TheLabelRisesAndFadesInThenOut) {
    reward->Show(answer);
    Node& label = *reward->GetParts().Container;
    EXPECT_FLOAT_EQ(label.LocalPosition().y, -50.0f);
    EXPECT_FLOAT_EQ(label.Alpha(), 0.0f);
    RunTo(0.4f);
    EXPECT_NEAR(label.Alpha(), 1.0f, 0.02f);
    EXPECT_GT(label.LocalPosition().y, -50.0f);
    RunTo(0.81f);
    EXPECT_FLOAT_EQ(label.Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(label.LocalPosition().y, 50.0f);
}

// Five is used both when no query was set and when the query returns an empty optional; a value
// such as 8 replaces it. The amounts are recorded without a frame being run.
TEST_F(RightDiamondFixture, FaithComesFromTheConfigurationOrIsFive) {
    reward->ShowFaith(answer);
    reward->SetLevelFaithQuery([] { return std::optional<int>(8); });
    reward->ShowFaith(answer);
    reward->SetLevelFaithQuery([] { return std::optional<int>(); });
    reward->ShowFaith(answer);
    EXPECT_EQ(faithAdded, (std::vector<int>{5, 8, 5}));
}

TEST_F(RightDiamondFixture, TheFaithTokenPopsFliesToTheFaithButtonAndTheButtonAnswers) {
    Node& token = *reward->GetParts().FaithObject;
    reward->ShowFaith(answer);
    EXPECT_TRUE(token.ActiveSelf());
    EXPECT_EQ(reward->GetParts().FaithText->GetText(), "+5");
    ExpectNear(token.WorldPosition(), answer, 0.01f);
    RunTo(0.25f);
    EXPECT_NEAR(token.LocalScale().x, 1.2f, 0.02f);
    RunTo(0.45f);
    EXPECT_NEAR(token.LocalScale().x, 1.0f, 0.02f);
    ExpectNear(token.WorldPosition(), answer, 0.01f);

    RunTo(0.85f);
    // 0.85 s is 0.4 s into the flight of 0.8 s, hence the midpoint between answer and button.
    ExpectNear(token.WorldPosition(), Lerp(answer, faithButton->WorldPosition(), 0.5f), 6.0f);
    RunTo(1.24f);
    EXPECT_TRUE(token.ActiveSelf());
    EXPECT_FLOAT_EQ(faithButton->LocalScale().x, 1.0f);
    RunTo(1.26f);
    EXPECT_FALSE(token.ActiveSelf());
    RunTo(1.5f);
    EXPECT_NEAR(faithButton->LocalScale().x, 1.2f, 0.02f);
    RunTo(1.71f);
    EXPECT_FLOAT_EQ(faithButton->LocalScale().x, 1.0f);
}

TEST_F(RightDiamondFixture, OutsideTheLevelSceneFaithIsAddedWithoutAToken) {
    Load("Infinite");
    // The load has replaced the canvas, head and reward, so the button and the action have to be
    // attached again.
    Reset();
    reward->ShowFaith(answer);
    EXPECT_EQ(faithAdded, std::vector<int>{5});
    EXPECT_FALSE(reward->GetParts().FaithObject->ActiveSelf());
    RunTo(2.0f);
    EXPECT_FLOAT_EQ(faithButton->LocalScale().x, 1.0f);
}

} // namespace
} // namespace Quenbrook
