/*
 * Registers a counter the head knows nothing about and checks that it appears under the head and
 * follows its source when Init is called.
 */
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/ui/head/GameHead.h"
#include "game/ui/seams/Features.h"
#include "tests/game/level/LevelSceneFixture.h"

namespace Quenbrook::Testing {
namespace {

// A counter another feature keeps (stars, hearts): the head shows its value beside the diamonds.
struct TestCounter : IHeadCounter {
    // Changed by the test from outside; Name becomes the name of the counter's node under the
    // head's container.
    int value = 3;
    std::string Name() const override { return "StarCounter"; }
    std::string Picture() const override { return "Head/diamond"; }
    int Value() const override { return value; }
};

using HeadCounterTest = LevelSceneFixture;

TEST_F(HeadCounterTest, ACounterOfAnotherFeatureJoinsTheHeadByRegistering) {
    auto owned = std::make_unique<TestCounter>();
    // Taken before the move, since owned is empty afterwards while the object lives on with its
    // new owner.
    TestCounter& counter = *owned;
    features->AddHeadCounter(std::move(owned));
    Load();
    Node* value = Find("Canvas/GameHead/Container/StarCounter/TextValue");
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->GetComponent<Text>()->GetText(), "3");
    counter.value = 7;
    GameHead::instance->Init();
    EXPECT_EQ(value->GetComponent<Text>()->GetText(), "7");
}

} // namespace
} // namespace Quenbrook::Testing
