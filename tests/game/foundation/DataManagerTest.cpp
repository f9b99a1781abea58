/*
 * Checks the player values that DataManager keeps in the settings store: defaults, ranges, saving,
 * daily counters and the cool-down. The tests drive the manager through its getters and setters,
 * and go round it to engine->Store() to plant raw values or look at what was written. Money
 * changes also leave as analytics records and task events through two process-wide singletons, so
 * the fixture subscribes and drains them before a test and destroys them after it. Days and frames
 * pass by setting the engine's clock or stepping it.
 */
#include "game/foundation/DataManager.h"

#include <gtest/gtest.h>

#include <limits>
#include <tuple>

#include "engine/Engine.h"
#include "engine/store/MemorySettingsStore.h"
#include "game/foundation/events/EnumEvent.h"
#include "game/foundation/events/EnumEventSystem.h"
#include "game/foundation/events/EventListener.h"
#include "game/foundation/events/TaskKind.h"
#include "game/foundation/goods/GoodsCredit.h"
#include "game/services/SdkManager.h"
#include "tests/support/DriverProcess.h"

namespace Quenbrook {
namespace {

struct DataManagerFixture : ::testing::Test {
    std::unique_ptr<Engine> engine;
    // Points at a component on a node under the persistent root, so it is good only while engine
    // lives, and nothing here deletes it.
    DataManager* data = nullptr;
    std::vector<std::vector<int>> taskEvents;

    void SetUp() override {
        EngineSetup setup;
        // The free-video test depends on this date: one day later it expects the 24th in the
        // store.
        setup.clock = Clock::Simulated({2026, 12, 23, 10, 0, 0});
        setup.persistentDir = Testing::FreshTempDir("datamanager");
        engine = std::make_unique<Engine>(std::move(setup));
        Node& node = engine->Scenes().PersistentRoot().AddChild("DataManager");
        GameSettings settings;
        // A fresh install has font id 1, a zero-based index, so the second entry of each list is
        // the one the defaults test expects.
        settings.ThemeFontTextColor = {Color::Rgb(0x111111), Color::Rgb(0x222222)};
        settings.ThemeFontOutLineColor = {Color::Rgb(0xAAAAAA), Color::Rgb(0xBBBBBB)};
        data = &node.AddComponent<DataManager>(settings);
        // No owner's life is passed, so the bus calls back through a plain pointer to this
        // fixture. TearDown has to destroy the bus before the fixture goes.
        EnumEventSystem::RegisterEvent(TaskEvent::TaskDone, OnEvent::Make(this, &DataManagerFixture::OnTask));
        SdkManager::CreateIfMissing().InitSdk();
        // Take() empties the recorder, so whatever start-up recorded does not show up in a test's
        // first Take().
        SdkManager::CreateIfMissing().Recorder().Take();
    }
    void TearDown() override {
        EnumEventSystem::DestroyInstance();
        SdkManager::DestroyInstance();
    }
    void OnTask(int, const EventParams& params) {
        // Task events may be sent without parameters, and reading an empty optional would be
        // undefined. The assertion returns from this callback only, not from the test.
        ASSERT_TRUE(params.has_value());
        taskEvents.push_back(*params);
    }
    // Keeps the time of day and moves the date by n. The product is widened to 64 bits because n *
    // 86400 leaves int's range beyond 24855 days.
    void Days(int n) {
        engine->GetClock().SetNow(
            LocalDateTime::FromSeconds(engine->GetClock().Now().ToSeconds() + int64_t{n} * 86400));
    }
};

TEST_F(DataManagerFixture, AFreshInstallReadsTheDefaults) {
    EXPECT_EQ(data->Diamond(), 500);
    EXPECT_EQ(data->PropHint(), 1);
    EXPECT_EQ(data->PropTime(), 1);
    EXPECT_EQ(data->PropDeleteAnswer(), 1);
    EXPECT_EQ(data->CurrentChapter(), 1);
    EXPECT_EQ(data->CurrentLevel(), 1);
    EXPECT_EQ(data->CurrentOrder(), 0);
    EXPECT_EQ(data->PicPieces(), 0);
    EXPECT_FALSE(data->GuideNormal());
    EXPECT_TRUE(data->GetIsFirstWeek());
    EXPECT_EQ(data->NativeResVer(), "1");
    int back, button, font;
    data->GetGameThemeType(back, button, font);
    EXPECT_EQ(std::tie(back, button, font), std::make_tuple(0, 0, 1));
    Color text, outline;
    data->GetGamrThemeFontColor(text, outline);
    EXPECT_EQ(text, Color::Rgb(0x222222));
    EXPECT_EQ(outline, Color::Rgb(0xBBBBBB));
}

TEST_F(DataManagerFixture, AddDiamondLogsAndReportsPaymentsAndCharges) {
    // A null event means that nothing may be recorded. The analytics field holds the amount
    // without its sign, while the task parameters keep it. The rows share one balance, so their
    // order matters: 500 + 25 = 525, then 525 - 30 = 495, then 495 - 600 falls below zero and
    // reads 0.
    struct Case {
        int num;
        const char* event;
        int field;
        std::vector<int> task;
        int after;
    };
    const Case cases[] = {
        {25, "asset:add", 25, {static_cast<int>(TaskKind::NormalCollectDiamond), 25}, 525},
        {0, nullptr, 0, {}, 525},
        {-30, "asset:cost", 30, {static_cast<int>(TaskKind::ExtraSpendDiamond), -30}, 495},
        {-600,
         "asset:cost",
         600,
         {static_cast<int>(TaskKind::ExtraSpendDiamond), -600},
         0}, // callers refuse this; it reads 0
    };
    for (const auto& c : cases) {
        taskEvents.clear();
        data->AddDiamond(c.num);
        EXPECT_EQ(data->Diamond(), c.after) << c.num;
        auto events = SdkManager::CreateIfMissing().Recorder().Take();
        if (!c.event) {
            EXPECT_TRUE(events.empty()) << c.num;
            EXPECT_TRUE(taskEvents.empty()) << c.num;
            continue;
        }
        ASSERT_FALSE(events.empty()) << c.num;
        bool analytics = false;
        // One change may be recorded for several services; only the analytics record is compared.
        // The flag is needed because the loop would pass without checking anything if no such
        // record came.
        for (auto& e : events) {
            if (e["service"] == "analytics") {
                analytics = true;
                EXPECT_EQ(e["name"], c.event);
                EXPECT_EQ(e["fields"]["2001"], std::to_string(c.field));
            }
        }
        EXPECT_TRUE(analytics) << c.num;
        ASSERT_EQ(taskEvents.size(), 1u) << c.num;
        EXPECT_EQ(taskEvents[0], c.task) << c.num;
    }
}

TEST_F(DataManagerFixture, FreeVideosCountDownThroughADayAndComeBackTheNext) {
    EXPECT_EQ(data->GetDropAdCount(PropType::Hint), 3);
    data->MinusDropAdCount(PropType::Hint);
    data->MinusDropAdCount(PropType::Hint);
    EXPECT_EQ(data->GetDropAdCount(PropType::Hint), 1);
    EXPECT_EQ(data->GetDropAdCount(PropType::Delete), 3);
    // Planted as 2 so that, after the day changes, the daily answer of 3 can be told from the
    // counter's own value.
    engine->Store().SetInt("dropTimeadcount", 2);

    Days(1);
    EXPECT_EQ(data->GetDropAdCount(PropType::Time), 3); // a new day answers 3 for any prop
    // Asking about Time was enough to refill the other two counters in the store: Hint goes from 1
    // back to 3.
    EXPECT_EQ(engine->Store().GetInt("dropHintadcount"), 3);
    EXPECT_EQ(engine->Store().GetInt("dropDeleteadcount"), 3);
    EXPECT_EQ(data->GetDropAdCount(PropType::Time), 2); // the time counter is never reset

    // A stored day that does not read back as a date counts as a new day.
    data->MinusDropAdCount(PropType::Hint);
    engine->Store().SetString("dropadcountdayinfo", "23/12/2026");
    EXPECT_EQ(data->GetDropAdCount(PropType::Hint), 3);
    // The unreadable day has been replaced by the current one, written with midnight as its time
    // although the clock stands at 10:00.
    EXPECT_EQ(engine->Store().GetString("dropadcountdayinfo"), "2026-12-24 00:00:00");
}

TEST_F(DataManagerFixture, FlagsFollowTheirReadingRules) {
    data->SetGuideEnabledQuery([] { return false; });
    EXPECT_TRUE(data->GuideNormal()); // no tutorial in this language
    data->SetGuideEnabledQuery([] { return true; });
    EXPECT_FALSE(data->GuideNormal());
    // With the guide enabled the stored number decides, and 2 shows that being non-zero is not
    // enough.
    engine->Store().SetInt("SP_GuideNormal", 2);
    EXPECT_FALSE(data->GuideNormal()); // only 1 reads true
    // The stored flag is the reverse of the answer: with nothing stored the getter says true, and
    // 1 makes it false.
    data->SetIsFirstWeek(1);
    EXPECT_FALSE(data->GetIsFirstWeek());
    EXPECT_FALSE(data->GetCollectGiftState(7));
    data->SetCollectGiftState(7);
    EXPECT_TRUE(data->GetCollectGiftState(7));
    // The gift id is part of the key, so each gift has a state of its own.
    EXPECT_EQ(engine->Store().GetInt("collectgift7state"), 1);
}

TEST_F(DataManagerFixture, StoredCountsOutOfTheirRangeAreClampedWhereTheyAreRead) {
    // An edited save or a restored cloud value can hold anything.
    struct Case {
        const char* key;
        int stored;
        int (DataManager::*read)() const;
        int expected;
    };
    // Counts stop at 0, but chapters and levels start at 1, so a stored chapter of 0 reads 1. The
    // row with 9 shows that a value in range passes unchanged.
    const Case cases[] = {
        {"PicPieces", -5, &DataManager::PicPieces, 0},
        {"PicPieces", std::numeric_limits<int>::min(), &DataManager::PicPieces, 0},
        {"PicPieces", 9, &DataManager::PicPieces, 9},
        {"Diamond", -300, &DataManager::Diamond, 0},
        {"PropHint", -1, &DataManager::PropHint, 0},
        {"PropTime", -1, &DataManager::PropTime, 0},
        {"PropDeleteAnswer", -1, &DataManager::PropDeleteAnswer, 0},
        {"EnglishCurrentChapter", 0, &DataManager::CurrentChapter, 1},
        {"EnglishCurrentLevel", -4, &DataManager::CurrentLevel, 1},
        {"EnglishCurrentOrder", -2, &DataManager::CurrentOrder, 0},
        {"SP_GuideNormalStep", -3, &DataManager::GuideNormalStep, 0},
    };
    for (const Case& c : cases) {
        // Written straight to the store, so no setter can correct the value first and the getter
        // alone has to.
        engine->Store().SetInt(c.key, c.stored);
        EXPECT_EQ((data->*c.read)(), c.expected) << c.key << " stored as " << c.stored;
    }
    engine->Store().SetInt("gamebuttonthemeid", -2);
    int back = 0, button = 0, font = 0;
    data->GetGameThemeType(back, button, font);
    EXPECT_EQ(button, 0);
    // A free-video counter never reads more than a day's videos.
    engine->Store().SetString("dropadcountdayinfo", data->TodayText());
    // The day stored above is today's. Otherwise the read would see a new day and answer 3 for
    // that reason, and the clamp would not be tested.
    engine->Store().SetInt("dropHintadcount", 1000);
    EXPECT_EQ(data->GetDropAdCount(PropType::Hint), 3);
    engine->Store().SetInt("dropHintadcount", -1000);
    EXPECT_EQ(data->GetDropAdCount(PropType::Hint), 0);
}

TEST_F(DataManagerFixture, PaymentsAndPropCreditsHoldAtTheTopInsteadOfWrappingRound) {
    constexpr int kTop = std::numeric_limits<int>::max();
    // Each row is start, amount and expected balance. kTop - 1 plus 20 would overflow int and
    // holds at kTop, while the negative rows show that spending is still plain subtraction.
    const std::tuple<int, int, int> diamonds[] = {
        {kTop, 2, kTop}, {kTop - 1, 20, kTop}, {kTop, kTop, kTop}, {kTop, -30, kTop - 30}, {100, -30, 70},
    };
    for (const auto& [start, num, expected] : diamonds) {
        data->SetDiamond(start);
        data->AddDiamond(num);
        EXPECT_EQ(data->Diamond(), expected) << start << " + " << num;
    }
    data->SetDiamond(kTop - 5);
    EXPECT_TRUE(GoodsCredit::Credit(*data, {static_cast<int>(PropType::Diamond), 50}, false));
    EXPECT_EQ(data->Diamond(), kTop);
    // Delete starts one below the top to show two things: crediting Hint leaves it at kTop - 1,
    // and crediting 3 to Delete itself stops at kTop.
    for (PropType prop : {PropType::Hint, PropType::Delete}) {
        data->SetPropHint(kTop);
        data->SetPropDeleteAnswer(kTop - 1);
        EXPECT_TRUE(GoodsCredit::Credit(*data, {static_cast<int>(prop), 3}, false));
        EXPECT_EQ(data->PropHint(), kTop);
        EXPECT_EQ(data->PropDeleteAnswer(), prop == PropType::Hint ? kTop - 1 : kTop);
    }
    data->SetPropTime(kTop);
    EXPECT_TRUE(GoodsCredit::Credit(*data, {static_cast<int>(PropType::Time), 1}, true));
    EXPECT_EQ(data->PropTime(), kTop);
}

TEST_F(DataManagerFixture, APaymentAndItsProgressAreDurableTogetherAndThemesAtOnce) {
    // DiscardUnsaved, which plays the part of a killed process, belongs to the memory store and
    // not to the general interface.
    auto* store = dynamic_cast<MemorySettingsStore*>(&engine->Store());
    ASSERT_NE(store, nullptr);
    {
        // Holds back saving until the outermost transaction ends, so the writes inside it are kept
        // or lost together.
        DataManager::SaveTransaction together;
        data->AddDiamond(2);
        store->DiscardUnsaved(); // a kill before the progress is written loses the payment too
        EXPECT_EQ(data->Diamond(), 500);
        data->AddDiamond(2);
        data->SetCurrentOrder(1);
        {
            DataManager::SaveTransaction nested;
            data->SetPicPieces(1);
        }
        store->DiscardUnsaved();
        EXPECT_EQ(data->PicPieces(), 0); // the inner end is not the end
        // The discard also dropped the second payment and the order, so both are made again before
        // the outer scope closes.
        data->AddDiamond(2);
        data->SetCurrentOrder(1);
    }
    store->DiscardUnsaved();
    // Three payments of 2 were made, but two were discarded before the transaction ended, so the
    // balance is 502 and not 506.
    EXPECT_EQ(data->Diamond(), 502);
    EXPECT_EQ(data->CurrentOrder(), 1);

    // No transaction and no explicit save here: each theme setter has to save by itself for the
    // discard to find nothing to drop.
    data->SetThemeBackId(3);
    data->SetThemeButtonId(2);
    data->SetThemeFontId(4);
    store->DiscardUnsaved();
    int back = 0, button = 0, font = 0;
    data->GetGameThemeType(back, button, font);
    EXPECT_EQ(back, 3);
    EXPECT_EQ(button, 2);
    EXPECT_EQ(font, 4);
}

TEST_F(DataManagerFixture, AChapterRewardLeftOpenIsPaidOnceAtTheNextStart) {
    data->SetChapterRewardPending(20);
    data->PayPendingChapterReward();
    EXPECT_EQ(data->Diamond(), 520);
    EXPECT_EQ(data->ChapterRewardPending(), 0);
    // The first call paid 20 and set the pending amount to 0, so a repeat finds nothing to pay.
    data->PayPendingChapterReward();
    EXPECT_EQ(data->Diamond(), 520);
}

TEST_F(DataManagerFixture, TheInterstitialCoolDownLastsSixtySecondsAcrossScenes) {
    engine->Scenes().Register("A", [](Node&) {});
    engine->Scenes().Register("B", [](Node&) {});
    data->SetLevelCD(true);
    EXPECT_FLOAT_EQ(data->LevelFrame(), 0.0f);
    // 1800 steps of a sixtieth of a second make 30 seconds. The scene is then changed halfway,
    // which must not restart the count.
    for (int i = 0; i < 30 * 60; ++i) {
        engine->Step(1.0f / 60.0f);
    }
    engine->Scenes().LoadScene("B");
    // 1799 more steps, 3599 in all, stop one frame short of 60 seconds.
    for (int i = 0; i < 29 * 60 + 59; ++i) {
        engine->Step(1.0f / 60.0f);
    }
    EXPECT_TRUE(data->LevelCD());
    // A sixtieth has no exact float value, so the sum may sit just under 60 after step 3600. The
    // second step allows for that.
    engine->Step(1.0f / 60.0f);
    engine->Step(1.0f / 60.0f);
    EXPECT_FALSE(data->LevelCD());
    EXPECT_FLOAT_EQ(data->LevelFrame(), 0.0f);
}

} // namespace
} // namespace Quenbrook
