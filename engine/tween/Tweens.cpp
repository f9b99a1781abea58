#include "engine/tween/Tweens.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/detail/PathTween.h"
#include "engine/tween/detail/SequenceCore.h"
#include "engine/tween/detail/ValueTween.h"
#include "engine/ui/Image.h"

namespace Quenbrook::Tweens {

namespace {
using TweenDetail::ValueTween;

template <typename Core> std::shared_ptr<Core> Register(std::shared_ptr<Core> core) {
    if (TweenRunner* runner = TweenRunner::Current()) {
        runner->Add(core);
    } else {
        Log::Write("[Tween] no tween runner; the tween will not play");
        core->m_bKilled = true;
    }
    return core;
}

template <typename T>
Tween MakeValue(float duration, T to, std::function<T()> getter, std::function<void(T)> setter,
                const Node* node, LifeToken life) {
    return Tween(Register(std::make_shared<ValueTween<T>>(duration, to, std::move(getter), std::move(setter),
                                                          node, std::move(life))));
}

template <typename T>
Tween NodeValue(Node& node, T to, float duration, std::function<T()> getter, std::function<void(T)> setter) {
    return MakeValue<T>(duration, to, std::move(getter), std::move(setter), &node, node.Life());
}
} // namespace

Tween Move(Node& node, Vec2 canvasTarget, float duration) {
    Node* n = &node;
    return NodeValue<Vec2>(
        node, canvasTarget, duration, [n] { return n->WorldPosition(); },
        [n](Vec2 p) { n->SetWorldPosition(p); });
}

Tween LocalMove(Node& node, Vec2 target, float duration) {
    Node* n = &node;
    return NodeValue<Vec2>(
        node, target, duration, [n] { return n->LocalPosition(); }, [n](Vec2 p) { n->SetLocalPosition(p); });
}

Tween LocalMoveX(Node& node, float x, float duration) {
    Node* n = &node;
    return NodeValue<float>(
        node, x, duration, [n] { return n->LocalPosition().x; },
        [n](float v) {
            n->SetLocalPosition({v, n->LocalPosition().y});
        });
}

Tween LocalMoveY(Node& node, float y, float duration) {
    Node* n = &node;
    return NodeValue<float>(
        node, y, duration, [n] { return n->LocalPosition().y; },
        [n](float v) {
            n->SetLocalPosition({n->LocalPosition().x, v});
        });
}

Tween Scale(Node& node, float scale, float duration) {
    return Scale(node, Vec2{scale, scale}, duration);
}

Tween Scale(Node& node, Vec2 scale, float duration) {
    Node* n = &node;
    return NodeValue<Vec2>(
        node, scale, duration, [n] { return n->LocalScale(); }, [n](Vec2 s) { n->SetLocalScale(s); });
}

Tween Rotate(Node& node, float degrees, float duration) {
    Node* n = &node;
    return NodeValue<float>(
        node, degrees, duration, [n] { return n->LocalRotation(); },
        [n](float r) { n->SetLocalRotation(r); });
}

Tween Fade(Node& node, float alpha, float duration) {
    Node* n = &node;
    return NodeValue<float>(
        node, alpha, duration, [n] { return n->Alpha(); }, [n](float a) { n->SetAlpha(a); });
}

Tween Fade(Graphic& graphic, float alpha, float duration) {
    Graphic* g = &graphic;
    return MakeValue<float>(
        duration, alpha, [g] { return g->GetColor().a; }, [g](float a) { g->SetAlpha(a); },
        &graphic.GetNode(), graphic.GetNode().Life());
}

Tween Fill(Image& image, float amount, float duration) {
    Image* i = &image;
    return MakeValue<float>(
        duration, amount, [i] { return i->FillAmount(); }, [i](float f) { i->SetFillAmount(f); },
        &image.GetNode(), image.GetNode().Life());
}

Tween Colour(Graphic& graphic, Color colour, float duration) {
    Graphic* g = &graphic;
    return MakeValue<Color>(
        duration, colour, [g] { return g->GetColor(); }, [g](Color c) { g->SetColor(c); }, &graphic.GetNode(),
        graphic.GetNode().Life());
}

Tween Path(Node& node, std::vector<Vec2> canvasPoints, float duration, PathType type) {
    return Tween(
        Register(std::make_shared<TweenDetail::PathTween>(node, std::move(canvasPoints), duration, type)));
}

Tween Float(std::function<float()> getter, std::function<void(float)> setter, float to, float duration,
            LifeToken owner) {
    return MakeValue<float>(duration, to, std::move(getter), std::move(setter), nullptr, std::move(owner));
}

Tween Delay(float seconds, std::function<void()> callback, LifeToken owner) {
    auto core = Register(std::make_shared<TweenDetail::EmptyTween>(seconds, std::move(owner)));
    core->m_onComplete = std::move(callback);
    return Tween(core);
}

Sequence NewSequence() {
    return Sequence(Register(std::make_shared<TweenDetail::SequenceCore>()));
}

} // namespace Quenbrook::Tweens
