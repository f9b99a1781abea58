#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/scene/SceneManager.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace Quenbrook {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// 1,000 nodes, each with an image, in a shallow tree: 20 panels of 49 items under the scene root.
std::vector<Node*> BuildScene(SceneManager& scenes) {
    std::vector<Node*> nodes;
    for (int panel = 0; panel < 20; ++panel) {
        Node& group = scenes.SceneRoot().AddChild("Panel" + std::to_string(panel));
        group.AddComponent<Image>();
        group.SetLocalPosition({-300.0f + 30.0f * static_cast<float>(panel), 0});
        nodes.push_back(&group);
        for (int item = 0; item < 49; ++item) {
            Node& n = group.AddChild("Item" + std::to_string(item));
            n.AddComponent<Image>();
            n.SetLocalPosition({0, -600.0f + 25.0f * static_cast<float>(item)});
            nodes.push_back(&n);
        }
    }
    return nodes;
}

// Endless yoyo loops keep all 200 running for as long as the benchmark wants.
void StartTweens(const std::vector<Node*>& nodes, int count) {
    for (int i = 0; i < count; ++i) {
        Node& n = *nodes[static_cast<size_t>(i) * 5 % nodes.size()];
        Image& image = *n.GetComponent<Image>();
        Tween t;
        switch (i % 6) {
        case 0:
            t = Tweens::Move(n, {100, 200}, 0.8f);
            break;
        case 1:
            t = Tweens::Scale(n, 1.2f, 0.3f).SetEase(Ease::InOutCubic);
            break;
        case 2:
            t = Tweens::Fade(n, 0.2f, 0.5f);
            break;
        case 3:
            t = Tweens::Fill(image, 0.0f, 1.0f);
            break;
        case 4:
            t = Tweens::Colour(image, Color::Rgb(0xff8800), 0.4f);
            break;
        default:
            t = Tweens::Path(n, {{50, 50}, {100, -50}, {0, 0}}, 1.2f);
            break;
        }
        t.SetLoops(-1, LoopType::Yoyo);
    }
}

void BM_SceneFrameWith200Tweens(benchmark::State& state) {
    SceneManager scenes;
    TweenRunner runner;
    StartTweens(BuildScene(scenes), 200);
    runner.Update(kFrame);
    for (auto _ : state) {
        scenes.Update(kFrame);
        runner.Update(kFrame);
        scenes.EndOfFrame();
    }
    state.counters["tweens"] = static_cast<double>(runner.ActiveCount());
}
BENCHMARK(BM_SceneFrameWith200Tweens)->Unit(benchmark::kMicrosecond);

// The same frame without tweens, to see which half costs what.
void BM_SceneFrameOnly(benchmark::State& state) {
    SceneManager scenes;
    BuildScene(scenes);
    for (auto _ : state) {
        scenes.Update(kFrame);
        scenes.EndOfFrame();
    }
}
BENCHMARK(BM_SceneFrameOnly)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Quenbrook
