#include "game/faith/panel/FaithClips.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/anim/ClipPlayer.h"
#include "engine/scene/Node.h"
#include "game/faith/panel/FaithPanelRules.h"

namespace Quenbrook::FaithClips {

namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

Node* Inner(Node& node) {
    return node.Child(0);
}

// Eases out with a small overshoot, 0 at the start and 1 at the end.
float OutBack(float t) {
    constexpr float c = 1.70158f;
    const float u = t - 1.0f;
    return 1.0f + (c + 1.0f) * u * u * u + c * u * u;
}

} // namespace

void AddTreeClips(ClipPlayer& player, int spine) {
    const FaithPanelRules::TreeClipNames& names = FaithPanelRules::kTreeClips[static_cast<size_t>(spine)];
    // The crown sways a little round the trunk's foot; the fruit of the full tree swings with it.
    player.AddClip(std::string(names.Idle), kTreeIdleTime, [](Node& node, float t) {
        const float phase = std::sin(kTau * t / kTreeIdleTime);
        node.SetLocalRotation(1.5f * phase);
        if (Node* picture = Inner(node)) {
            picture->SetLocalScale(Vec2{1.0f + 0.01f * phase, 1.0f - 0.01f * phase});
        }
        if (Node* fruit = node.Child(1)) {
            fruit->SetLocalRotation(-6.0f * phase);
        }
    });
    if (names.Grow.empty()) {
        return;
    }
    // The tree rises from its trunk, then the card or token swells into its place.
    player.AddClip(std::string(names.Grow), kTreeGrowTime, [](Node& node, float t) {
        const float k = std::min(t / kTreeGrowTime, 1.0f);
        node.SetLocalRotation(0.0f);
        if (Node* picture = Inner(node)) {
            picture->SetLocalScale(Vec2{0.85f + 0.15f * OutBack(std::min(k * 1.6f, 1.0f)),
                                        0.6f + 0.4f * OutBack(std::min(k * 1.6f, 1.0f))});
        }
        if (Node* fruit = node.Child(1)) {
            const float f = std::clamp((k - 0.5f) * 2.0f, 0.0f, 1.0f);
            fruit->SetLocalScale(f <= 0.0f ? 0.0f : OutBack(f));
        }
    });
}

void AddFlourishClip(ClipPlayer& player) {
    // A ring of light that opens out, turns and fades.
    player.AddClip("SHU", kFlourishTime, [](Node& node, float t) {
        const float k = std::min(t / kFlourishTime, 1.0f);
        if (Node* picture = Inner(node)) {
            picture->SetLocalScale(0.4f + 1.2f * k);
            picture->SetLocalRotation(90.0f * k);
            picture->SetAlpha(k < 0.2f ? k / 0.2f : 1.0f - (k - 0.2f) / 0.8f);
        }
    });
}

void AddGuideClips(ClipPlayer& player) {
    player.AddClip("DJ", kGuideTime, [](Node& node, float t) {
        const float phase = std::sin(kTau * t / kGuideTime);
        if (Node* picture = Inner(node)) {
            picture->SetLocalScale(Vec2{1.0f, 1.0f + 0.015f * phase});
            picture->SetLocalPosition({0.0f, 2.0f * phase});
        }
    });
    // Speaking: the figure nods twice a second and leans into the words.
    player.AddClip("shuohua", kGuideTime, [](Node& node, float t) {
        const float nod = std::sin(2.0f * kTau * t);
        if (Node* picture = Inner(node)) {
            picture->SetLocalRotation(2.5f * nod);
            picture->SetLocalScale(Vec2{1.0f, 1.0f + 0.02f * std::fabs(nod)});
            picture->SetLocalPosition({0.0f, 0.0f});
        }
    });
}

void AddRevealClip(ClipPlayer& player) {
    // The card on the tree turns on the spot and glows before it leaves the branch.
    player.AddClip("FK", kRevealTime, [](Node& node, float t) {
        const float k = std::min(t / kRevealTime, 1.0f);
        if (Node* picture = Inner(node)) {
            picture->SetLocalScale(Vec2{std::fabs(std::cos(kTau * 1.5f * k)),
                                        1.0f + 0.3f * std::sin(std::numbers::pi_v<float> * k)});
        }
        node.SetAlpha(k < 0.85f ? 1.0f : 1.0f - (k - 0.85f) / 0.15f);
    });
}

} // namespace Quenbrook::FaithClips
