// What opening the chapter collection costs over a long game: the first opening makes every tile,
// a later one only fills them again.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/store/MemorySettingsStore.h"
#include "engine/ui/ScrollView.h"
#include "game/collection/CollectDialog.h"
#include "game/collection/CollectionUi.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/audio/AudioManager.h"
#include "game/foundation/content/GameSettings.h"
#include "game/foundation/events/EnumEventSystem.h"
#include "game/foundation/text/LanguageManager.h"
#include "game/services/SdkManager.h"
#include "game/ui/base/DialogLayer.h"
#include "game/ui/rewards/RewardDialog.h"
#include "game/ui/rewards/RewardDialogBuilders.h"
#include "tests/support/DriverProcess.h"

namespace Quenbrook {
namespace {

// With 4 levels of 3 questions in each chapter, the bank holds 1200 entries.
constexpr int kChapters = 100;

// The shipped content with a question bank of a hundred chapters, the player in chapter 60.
struct World {
    // The audio and language managers are built on the engine, so it is made first and released
    // last. The raw pointers below own nothing.
    std::unique_ptr<Engine> engine;
    std::unique_ptr<AudioManager> audio;
    std::unique_ptr<LanguageManager> language;
    DataManager* data = nullptr;
    Node* layer = nullptr;
    RewardDialog* reward = nullptr;

    World() {
        EngineSetup setup;
        setup.clock = Clock::Simulated({2026, 12, 23, 10, 0, 0});
        setup.persistentDir = Testing::FreshTempDir("bench-collection");
        setup.store = std::make_unique<MemorySettingsStore>();
        engine = std::make_unique<Engine>(std::move(setup));
        audio = std::make_unique<AudioManager>(*engine);
        data = &engine->Scenes()
                    .PersistentRoot()
                    .AddChild("DataManager")
                    .AddComponent<DataManager>(GameSettings::Load(engine->Assets()));
        language = std::make_unique<LanguageManager>(*engine);
        // The action reaches through data, so the DataManager is added before the language manager
        // starts.
        language->SetInitGameInfoAction([this] { data->InitGameInfo(); });
        language->Start();
        SdkManager::CreateIfMissing().InitSdk();
        auto bank = std::make_shared<LevelConfig>();
        for (int chapter = 1; chapter <= kChapters; ++chapter) {
            for (int level = 1; level <= 4; ++level) {
                for (int order = 1; order <= 3; ++order) {
                    // The size before the insertion serves as the id, so ids run from 0 to 1199
                    // without gaps: chapter 2, level 1, order 1 gets 12.
                    const int id = static_cast<int>(bank->LevelList.size());
                    bank->LevelList.push_back(
                        {id, chapter, level, order, "Pregunta", {"A", "B", "C", "D"}, 2, "", ""});
                }
            }
        }
        data->Catalogue().SetLevelAsset(bank);
        data->SetCurrentChapter(60);
        // The callback sets the reward and layer pointers that the benchmarks build on, so the
        // scene is loaded before the constructor ends.
        engine->Scenes().Register("Bench", [this](Node& root) {
            Node& canvas = root.AddChild("Canvas");
            reward = &RewardUi::BuildRewardDialog(canvas);
            layer = &DialogLayer::Build(canvas);
        });
        engine->Scenes().LoadScene("Bench");
        engine->Scenes().ApplyPendingLoad();
        engine->Step(0.0f);
    }
    // Spelled out because the two singletons are not members: they go after the language manager
    // and before the audio and the engine.
    ~World() {
        language.reset();
        EnumEventSystem::DestroyInstance();
        SdkManager::DestroyInstance();
        audio.reset();
        engine.reset();
    }
};

// Built at the first call and shared by both benchmarks, ahead of their timed loops.
World& TheWorld() {
    static World world;
    return world;
}

// Each pass times Show alone, on a newly built dialog; building, counting tiles and destroying
// happen with the timer paused.
void BM_CollectionFirstOpening(benchmark::State& state) {
    World& world = TheWorld();
    for (auto _ : state) {
        state.PauseTiming();
        CollectDialog& dialog = CollectionUi::BuildCollectDialog(*world.layer, *world.reward);
        state.ResumeTiming();
        dialog.Show();
        state.PauseTiming();
        state.counters["tiles"] = static_cast<double>(dialog.GetParts().ItemsView->Content()->ChildCount());
        dialog.GetNode().Destroy();
        // Gives the engine a frame after Destroy, off the clock, before the next pass builds
        // another dialog.
        world.engine->Step(0.0f);
        state.ResumeTiming();
    }
}
// The count is fixed because the library would otherwise choose it from the timed part alone, and
// the paused work could make the run very long.
BENCHMARK(BM_CollectionFirstOpening)->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_CollectionLaterOpening(benchmark::State& state) {
    World& world = TheWorld();
    CollectDialog& dialog = CollectionUi::BuildCollectDialog(*world.layer, *world.reward);
    // One untimed opening makes the tiles, so the loop measures reopening only.
    dialog.Show();
    dialog.Close();
    for (auto _ : state) {
        dialog.Show();
        state.PauseTiming();
        // Each Show must start from a closed dialog, but closing is not part of the cost measured.
        dialog.Close();
        state.ResumeTiming();
    }
    // The function runs again for each of the 5 repetitions in the same world, so a dialog left
    // behind would pile up under the layer.
    dialog.GetNode().Destroy();
}
BENCHMARK(BM_CollectionLaterOpening)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
} // namespace Quenbrook
