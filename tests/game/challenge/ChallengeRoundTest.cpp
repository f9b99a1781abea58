#include <set>

#include "game/challenge/ChallengeSchedule.h"
#include "game/challenge/ChallengeTimeText.h"
#include "tests/game/challenge/ChallengeFixture.h"

namespace Quenbrook::Testing {
namespace {

// A list with `perTier[k-1]` questions of tier k, ids 100 * k + i.
std::shared_ptr<LevelConfig> Tiers(std::array<int, 4> perTier) {
    auto config = std::make_shared<LevelConfig>();
    for (int tier = 1; tier <= 4; ++tier) {
        for (int i = 0; i < perTier[static_cast<size_t>(tier - 1)]; ++i) {
            LevelItem item;
            item.ID = 100 * tier + i;
            item.Level = tier;
            item.Tips = "q" + std::to_string(item.ID);
            item.Answer = {"a", "b"};
            config->LevelList.push_back(item);
        }
    }
    return config;
}

struct ChallengeRoundTest : ChallengeFixture {
    void UseQuestions(std::array<int, 4> perTier) {
        // A manager of its own: the fixture's was started on an empty list.
        challenge =
            &engine->Scenes().PersistentRoot().AddChild("RoundManager").AddComponent<ChallengeManager>();
        challenge->Init(Tiers(perTier), RivalNames());
        challenge->ResetLevelData();
    }
    int Draw() {
        EXPECT_TRUE(challenge->CreateNextLevelData());
        return challenge->GetLevelData().Level;
    }
};

TEST_F(ChallengeRoundTest, DrawsNineAndTenComeFromTheHardestTierWhileTheBlockTookFewerThanTwo) {
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        engine->GetRandom().Seed(seed);
        UseQuestions({40, 40, 40, 40});
        int hardBeforeNine = 0;
        for (int draw = 1; draw <= 8; ++draw) {
            hardBeforeNine += Draw() == 4 ? 1 : 0;
        }
        EXPECT_EQ(challenge->Ques4Index(), hardBeforeNine);
        const int ninth = Draw();
        const int tenth = Draw();
        if (hardBeforeNine == 0) {
            EXPECT_EQ(ninth, 4) << "seed " << seed;
            EXPECT_EQ(tenth, 4) << "seed " << seed;
        } else if (hardBeforeNine == 1) {
            EXPECT_EQ(ninth, 4) << "seed " << seed;
        }
        // The tenth draw closes the block.
        EXPECT_EQ(challenge->Ques4Index(), 0);
        EXPECT_EQ(challenge->QuesIndex(), 10);
    }
}

TEST_F(ChallengeRoundTest, APoolRunDryGivesWayToAnotherAndNothingRepeatsUntilAllRanDry) {
    UseQuestions({1, 2, 0, 1});
    std::set<int> seen;
    for (int draw = 0; draw < 4; ++draw) {
        EXPECT_TRUE(challenge->CreateNextLevelData());
        EXPECT_TRUE(seen.insert(challenge->GetLevelData().ID).second) << "repeat at draw " << draw;
    }
    EXPECT_EQ(seen, (std::set<int>{100, 200, 201, 400}));
    // All four pools ran dry: they are refilled and the draw goes on.
    EXPECT_TRUE(challenge->CreateNextLevelData());
    EXPECT_EQ(challenge->PoolSize(1) + challenge->PoolSize(2) + challenge->PoolSize(4), 3u);
}

TEST_F(ChallengeRoundTest, WithNoQuestionsTheDrawEndsWithALogLineInsteadOfLooping) {
    UseQuestions({0, 0, 0, 0});
    EXPECT_FALSE(challenge->CreateNextLevelData());
    EXPECT_FALSE(challenge->HasLevelData());
    EXPECT_EQ(LinesWith("no challenge question"), 1u);
}

TEST_F(ChallengeRoundTest, AnswersWriteThroughToTheDayRoundAndTheHearts) {
    UseQuestions({5, 5, 5, 5});
    challenge->SetCurrentFirst(0);
    challenge->SetCurrentHeart(1);
    challenge->SetMode(ChallengeMode::First);
    challenge->WhenRight();
    challenge->WhenRight();
    challenge->WhenFail();
    challenge->WhenFail();
    EXPECT_EQ(engine->Store().GetInt("CE_CurrentFirst", -9), 10);
    EXPECT_EQ(challenge->CurrentNext(), -1);
    EXPECT_EQ(challenge->CurrentScore(), 10);
    EXPECT_EQ(challenge->CurrentRight(), 2);
    EXPECT_EQ(challenge->CurrentWrong(), 2);
    EXPECT_EQ(challenge->CurrentHeart(), 0);
    EXPECT_EQ(challenge->QuesIndex(), 4);
}

TEST(ChallengeTimeTextTest, WritesMinutesAndSecondsAndHoursFromAnHourOn) {
    const std::pair<int, const char*> cases[] = {{180, "03:00"},     {65, "01:05"}, {3550, "59:10"},
                                                 {3600, "01:00:00"}, {0, "00:00"},  {36125, "10:02:05"}};
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(ChallengeTimeText::FormatToTime(seconds), text) << seconds;
    }
}

TEST(ChallengeRoundSecondsTest, TheWindowCutsTheRoundToItsWholeSecondsLeft) {
    struct Case {
        ChallengeStatus status;
        LocalDateTime now;
        int64_t seconds;
    };
    const Case cases[] = {
        {ChallengeStatus::FIRST_ING, Day(2, 11, 28, 5), 115},
        {ChallengeStatus::FIRST_ING, Day(2, 9, 0, 0), 180},
        {ChallengeStatus::FIRST_ING, Day(2, 11, 30, 4), -4},
        {ChallengeStatus::NEXT_ING, Day(2, 23, 29, 0), 60},
        {ChallengeStatus::FIRST_DONE, Day(2, 11, 31, 0), 180},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChallengeSchedule::RoundSeconds(c.status, c.now, 180), c.seconds)
            << c.now.hour << ":" << c.now.minute << ":" << c.now.second;
    }
}

} // namespace
} // namespace Quenbrook::Testing
