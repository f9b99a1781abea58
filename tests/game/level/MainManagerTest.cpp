#include "game/level/MainManager.h"

#include <algorithm>

#include "engine/ui/Text.h"
#include "game/foundation/events/TaskKind.h"
#include "game/ui/boards/QuestionBoard.h"
#include "game/ui/head/GameHead.h"
#include "game/ui/seams/Features.h"
#include "tests/game/level/LevelSceneFixture.h"
#include "tests/game/level/LevelSeamDoubles.h"
#include "tests/game/ui/FaithPanelDouble.h"

namespace Quenbrook::Testing {
namespace {

bool Has(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

struct MainManagerTest : LevelSceneFixture {
    std::vector<int> fails;
    int recoveries = 0, levelCompletes = 0, chapterRewards = 0;

    // The result dialogs as their own work will connect them.
    RecordingResults results;
    RecordingGuide guide;

    void ConnectResults() {
        results.Fail = [this](int type) {
            fails.push_back(type);
            Main().ShowInterstitial(); // the fail dialog's first step
        };
        results.Recovery = [this] { ++recoveries; };
        results.LevelComplete = [this] { ++levelCompletes; };
        results.ChapterReward = [this] { ++chapterRewards; };
        Main().SetResults(&results);
    }
    void AnswerRight() {
        WaitForQuestion();
        Tap(RightButton());
        Run(AnswerItem::kVerdictDelay + 0.05f);
    }
    void AnswerWrong() {
        WaitForQuestion();
        Tap(WrongButton());
        Run(AnswerItem::kVerdictDelay + 0.05f);
    }
};

TEST_F(MainManagerTest, TheSceneStartsItsFirstQuestionInOrder) {
    Load();
    EXPECT_EQ(Main().Order(), 1);
    EXPECT_FALSE(Main().IsGuide()); // the fixture's player has finished the tutorial
    EXPECT_EQ(EventNames(), std::vector<std::string>{"level:open"});
    ASSERT_EQ(busEvents.size(), 1u);
    EXPECT_EQ(busEvents[0], (std::pair<int, std::vector<int>>{EventInt(TaskEvent::TaskIconInit), {1}}));
    Node* banner = engine->Scenes().PersistentRoot().Find("AdBanner");
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->ActiveSelf());

    EXPECT_EQ(GameHead::instance->GetParts().TextLevel->GetText(), "Nivel 1");
    // The timer runs once its entrance has settled, 0.85 s in; the answers are live by then.
    Run(0.8f);
    EXPECT_FALSE(TimeCount::instance->IsRunning());
    Run(0.1f);
    EXPECT_TRUE(TimeCount::instance->IsRunning());
    EXPECT_EQ(Answer(0).GetParts().TextAnswer->GetText(), data->GetLevelData(1, 1, 1)->Answer[0]);
}

TEST_F(MainManagerTest, TheAttributionMilestoneIsSentOnlyAtChapter3Level4WithOrder2Stored) {
    struct Case {
        int chapter, level, order;
        bool sent;
    };
    for (const Case& c :
         {Case{3, 4, 2, true}, Case{3, 4, 1, false}, Case{3, 3, 2, false}, Case{2, 4, 2, false}}) {
        data->SetCurrentChapter(c.chapter);
        data->SetCurrentLevel(c.level);
        data->SetCurrentOrder(c.order);
        Load();
        // The attribution service receives the configured token of the event.
        EXPECT_EQ(Has(EventNames("attribution"), "lpl10v"), c.sent) << c.chapter << c.level << c.order;
    }
}

TEST_F(MainManagerTest, RightAnswersWalkTheLevelAndTheLastFinishesIt) {
    data->SetCurrentChapter(2);
    data->SetCurrentLevel(3);
    Load();
    ConnectResults();
    EventNames();
    busEvents.clear();

    AnswerRight();
    EXPECT_EQ(Main().Order(), 2);
    EXPECT_EQ(data->CurrentOrder(), 1);
    std::vector<std::vector<int>> answerTasks = TaskDone();
    // The diamonds paid at the tap report themselves first (104); the answer's own reports follow.
    ASSERT_EQ(answerTasks.size(), 3u);
    EXPECT_EQ(answerTasks[0][0], EventInt(TaskKind::NormalCollectDiamond));
    answerTasks.erase(answerTasks.begin());
    EXPECT_EQ(answerTasks,
              (std::vector<std::vector<int>>{{EventInt(TaskKind::NormalStart), 2, 3, 1},
                                             {EventInt(TaskKind::NormalContinueRight), 1, 2, 3, 1}}));
    EXPECT_TRUE(Has(EventNames(), "level:word:2_3_1:right"));
    EXPECT_EQ(Answer(0).GetParts().TextAnswer->GetText(), data->GetLevelData(2, 3, 2)->Answer[0]);

    AnswerRight();
    data->SetPicPieces(2);
    AnswerRight();
    EXPECT_EQ(data->CurrentOrder(), 0);
    EXPECT_EQ(data->PicPieces(), 3);
    EXPECT_EQ(levelCompletes, 1);
    EXPECT_EQ(chapterRewards, 0);
    std::vector<std::vector<int>> tasks = TaskDone();
    ASSERT_FALSE(tasks.empty());
    EXPECT_EQ(tasks.back(), std::vector<int>{EventInt(TaskKind::NormalFinishLevel)});
    // The level-complete dialog advances the level itself.
    EXPECT_EQ(data->CurrentLevel(), 3);
}

TEST_F(MainManagerTest, EveryFourthFinishedLevelOpensTheChapterReward) {
    data->SetCurrentChapter(1);
    data->SetCurrentLevel(4);
    data->SetPicPieces(3);
    Load();
    ConnectResults();
    Main().SetOrder(3);
    busEvents.clear();
    Main().WhenRight();
    EXPECT_EQ(chapterRewards, 1);
    EXPECT_EQ(levelCompletes, 0);
    EXPECT_EQ(data->PicPieces(), 4);
    std::vector<std::vector<int>> tasks = TaskDone();
    EXPECT_EQ(tasks.back(), std::vector<int>{EventInt(TaskKind::ExtraStart)});
}

TEST_F(MainManagerTest, WithoutTheResultDialogsAFinishedLevelAdvancesAndReloads) {
    struct Case {
        int chapter, level;
        int nextChapter, nextLevel;
        bool willEnterNext;
    };
    for (const Case& c : {Case{1, 2, 1, 3, false}, Case{1, 4, 2, 1, true}}) {
        data->SetCurrentChapter(c.chapter);
        data->SetCurrentLevel(c.level);
        Load();
        // The scene connects its result dialogs; without them the controller keeps going alone.
        Main().SetResults(nullptr);
        MainManager* before = &Main();
        before->SetOrder(3);
        before->WhenRight();
        EXPECT_EQ(data->CurrentChapter(), c.nextChapter);
        EXPECT_EQ(data->CurrentLevel(), c.nextLevel);
        EXPECT_EQ(data->WillEnterNext(), c.willEnterNext);
        engine->Step(0.05f); // the reload happens at the end of the frame
        EXPECT_EQ(engine->Scenes().ActiveSceneName(), "Main");
        EXPECT_NE(MainManager::instance, nullptr);
        EXPECT_EQ(Main().Order(), 1);
    }
}

TEST_F(MainManagerTest, AMissOnTheFirstQuestionOpensTheFailDialogThenWithTheSkip) {
    Load();
    ConnectResults();
    busEvents.clear();
    AnswerWrong();
    EXPECT_EQ(fails, std::vector<int>{1});
    EXPECT_EQ(TaskDone(),
              (std::vector<std::vector<int>>{{EventInt(TaskKind::NormalContinueRight), 0, 1, 1, 1}}));
    EXPECT_TRUE(Has(EventNames(), "level:word:1_1_1:wrong"));

    // The retry: the same question, the right answer in the first place of the layout.
    Main().SetOrder(1);
    Main().Replay();
    Run(0.1f);
    EXPECT_EQ(RightButton().LocalPosition(), AnswerBoard::instance->AnswerPosList()[0]);
    AnswerWrong();
    EXPECT_EQ(fails, (std::vector<int>{1, 2}));
    EXPECT_EQ(data->CurrentOrder(), 0);
}

TEST_F(MainManagerTest, AMissOnALaterQuestionOpensTheRecoveryAndNewOrdersClearTheCount) {
    Load();
    ConnectResults();
    AnswerRight();
    AnswerWrong();
    EXPECT_EQ(recoveries, 1);
    EXPECT_TRUE(fails.empty());
    EXPECT_EQ(Main().WrongTimes(), 1);
    Main().SetOrder(2); // the same order keeps the count
    EXPECT_EQ(Main().WrongTimes(), 1);
    Main().SetOrder(1);
    EXPECT_EQ(Main().WrongTimes(), 0);
}

TEST_F(MainManagerTest, WithoutTheResultDialogsAMissReplaysTheQuestion) {
    Load();
    Main().SetResults(nullptr);
    AnswerRight();
    AnswerWrong();
    EXPECT_EQ(Main().Order(), 2);
    Run(0.1f);
    EXPECT_EQ(RightButton().LocalPosition(), AnswerBoard::instance->AnswerPosList()[0]);
    EXPECT_TRUE(Answer(0).GetParts().BtSelf->Interactable());
    AnswerRight();
    EXPECT_EQ(Main().Order(), 3);
}

TEST_F(MainManagerTest, ATimeoutCountsAsAMiss) {
    Load();
    ConnectResults();
    Run(0.85f + data->Deadline() - 0.1f);
    EXPECT_TRUE(fails.empty());
    Run(0.2f);
    EXPECT_EQ(fails, std::vector<int>{1});
}

// The answer events of the analytics and the social network cover chapters 1 to 15 only.
struct AnswerEventsByChapter : MainManagerTest, ::testing::WithParamInterface<int> {};

TEST_P(AnswerEventsByChapter, AreLoggedForChapters1To15Only) {
    const int chapter = GetParam();
    data->SetCurrentChapter(chapter);
    Load();
    ConnectResults();
    EventNames();
    AnswerRight();
    AnswerWrong();
    std::vector<std::string> answers;
    int social = 0; // the social network's level-achieved events
    for (auto& call : SdkManager::CreateIfMissing().Recorder().Take()) {
        if (call["kind"] != "event") {
            continue;
        }
        const std::string name = call["name"];
        if (call["service"] == "analytics" && name.rfind("level:word:", 0) == 0) {
            answers.push_back(name);
        }
        social += call["service"] == "social" && name == "fb_mobile_level_achieved" ? 1 : 0;
    }
    const std::string prefix = "level:word:" + std::to_string(chapter) + "_1_";
    if (chapter <= 15) {
        EXPECT_EQ(answers, (std::vector<std::string>{prefix + "1:right", prefix + "2:wrong"}));
        EXPECT_EQ(social, 2);
    } else {
        EXPECT_EQ(answers, std::vector<std::string>{});
        EXPECT_EQ(social, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(MainManager, AnswerEventsByChapter, ::testing::Values(1, 15, 16),
                         [](const auto& param) { return "Chapter" + std::to_string(param.param); });

TEST_F(MainManagerTest, AnInterstitialIsTriedAfterEveryThirdMissOutsideTheCoolDown) {
    Load();
    ConnectResults();
    auto shown = [this] { return engine->Store().GetInt("showadinterstitialcount", 0); };
    std::vector<int> afterEachMiss;
    // The misses come from here; the question's own timeout must not add one.
    WaitForQuestion();
    TimeCount::instance->StopForQuestion();
    for (int miss = 1; miss <= 6; ++miss) {
        Main().WhenFail();
        afterEachMiss.push_back(shown());
        // Close an interstitial that came, and let the cool-down run out after the first.
        Run(4.0f);
        if (Node* close = engine->Scenes().PersistentRoot().FindDeep("BtAdClose");
            close && close->IsActiveInHierarchy()) {
            close->GetComponent<Button>()->Click();
        }
        if (miss == 3) {
            EXPECT_TRUE(data->LevelCD());
            Run(DataManager::kInterstitialCoolDown);
        }
    }
    EXPECT_EQ(afterEachMiss, (std::vector<int>{0, 0, 1, 1, 1, 2}));

    // Inside the cool-down the third miss only resets the count.
    data->SetLevelCD(true);
    for (int miss = 0; miss < 3; ++miss) {
        Main().WhenFail();
    }
    EXPECT_EQ(shown(), 2);
    EXPECT_EQ(Main().InterstitialMisses(), 0);
}

TEST_F(MainManagerTest, PlayPauseResumesNothingWhileTheFaithPanelIsOpen) {
    Load();
    bool inFaithPanel = false;
    Features::instance->SetFaithPanel(std::make_unique<FlagFaithPanel>(&inFaithPanel));
    WaitForQuestion();
    EnumEventSystem::SendEvent(EnumEvent::PlayPause, 1);
    EXPECT_FALSE(TimeCount::instance->IsRunning());
    inFaithPanel = true;
    EnumEventSystem::SendEvent(EnumEvent::PlayPause, 0);
    EXPECT_FALSE(TimeCount::instance->IsRunning());
    inFaithPanel = false;
    EnumEventSystem::SendEvent(EnumEvent::PlayPause, 0);
    EXPECT_TRUE(TimeCount::instance->IsRunning());
    Main().OnPausePlay(EventInt(EnumEvent::PlayPause), std::vector<int>{1});
    EXPECT_FALSE(TimeCount::instance->IsRunning());
    Main().OnPausePlay(EventInt(EnumEvent::PlayPause), std::nullopt);
    EXPECT_TRUE(TimeCount::instance->IsRunning());
}

TEST_F(MainManagerTest, TutorialStepsMoveTheLiftedElementAndTheStoredStep) {
    std::vector<int> shownSteps;
    int hides = 0, normals = 0;
    Load();
    guide.Normal = [&] { ++normals; };
    guide.Step = [&](int step) { shownSteps.push_back(step); };
    guide.Hidden = [&] { ++hides; };
    Main().SetGuide(&guide);
    Main().SetIsGuide(true);
    Node& question = *Find("Canvas/QuestionHolder");
    Node& timer = TimeCount::instance->GetNode();
    Node& right = RightButton();
    auto send = [](int step) { EnumEventSystem::SendEvent(EnumEvent::GuideStep, step); };

    send(1);
    EXPECT_EQ(question.SortOrder(), MainManager::kGuideSortOrder);
    send(2);
    EXPECT_EQ(question.SortOrder(), QuestionBoard::kNormalSortOrder);
    EXPECT_EQ(timer.SortOrder(), MainManager::kGuideSortOrder);
    send(3);
    EXPECT_EQ(timer.SortOrder(), TimeCount::kSortOrder);
    EXPECT_EQ(right.SortOrder(), MainManager::kGuideSortOrder);
    send(4);
    EXPECT_EQ(right.SortOrder(), AnswerBoard::kNormalSortOrder);
    EXPECT_EQ(data->GuideNormalStep(), 5);
    send(6); // not a step of this scene
    send(7);
    EXPECT_EQ(data->GuideNormalStep(), 7);
    send(8);
    EXPECT_EQ(Find("Canvas/PropButtons/BtPropHint")->SortOrder(), MainManager::kGuideSortOrder);
    send(9);
    EXPECT_EQ(data->GuideNormalStep(), 9);
    EXPECT_TRUE(data->GuideNormal());
    EXPECT_FALSE(Main().IsGuide());
    EXPECT_EQ(shownSteps, (std::vector<int>{2, 3, 4, 8}));
    EXPECT_EQ(hides, 3);
    EXPECT_EQ(normals, 0); // shown only by a scene that starts with the tutorial
}

TEST_F(MainManagerTest, ANewPlayerWithATutorialStartsItAfterAPause) {
    int normals = 0;
    engine->Scenes().Register("Main", [&](Node& root) {
        BuildMainScene(root);
        guide.Normal = [&] { ++normals; };
        MainManager::instance->SetGuide(&guide);
    });
    data->SetGuideNormal(false);
    Load();
    EXPECT_TRUE(Main().IsGuide());
    Run(0.55f);
    EXPECT_EQ(normals, 0);
    Run(0.1f);
    EXPECT_EQ(normals, 1);
    // The time stands still until the tutorial reaches step 5.
    Run(5.0f);
    EXPECT_EQ(TimeCount::instance->LeftTime(), data->Deadline());
}

TEST_F(MainManagerTest, WithTheCatalogueRunOutTheSceneGoesHomeAndWritesNothing) {
    data->SetCurrentChapter(data->MaxChapter() + 1);
    data->SetCurrentLevel(1);
    data->SetCurrentOrder(2);
    data->SetPicPieces(5);
    int diamonds = data->Diamond();
    Load();
    EXPECT_EQ(MainManager::instance, nullptr);
    EXPECT_EQ(engine->Scenes().ActiveSceneName(), "Start");
    EXPECT_TRUE(EventNames().empty());
    EXPECT_TRUE(busEvents.empty());
    EXPECT_EQ(data->CurrentChapter(), data->MaxChapter() + 1);
    EXPECT_EQ(data->CurrentLevel(), 1);
    EXPECT_EQ(data->CurrentOrder(), 2);
    EXPECT_EQ(data->PicPieces(), 5);
    EXPECT_EQ(data->Diamond(), diamonds);
}

} // namespace
} // namespace Quenbrook::Testing
