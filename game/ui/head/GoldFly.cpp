#include "game/ui/head/GoldFly.h"

#include <utility>

#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/audio/AudioManager.h"
#include "game/ui/base/RequireParts.h"
#include "game/ui/head/GameHead.h"

namespace Quenbrook {

void GoldFly::SetParts(const Parts& parts) {
    RequireParts("GoldFly", "Gold", parts.Golds);
    m_parts = parts;
}

Vec2 GoldFly::ControlPoint(int k, Vec2 startPos, Vec2 endPos) {
    const Curve& curve = kCurves[static_cast<size_t>(k)];
    const Vec2 span = endPos - startPos;
    return startPos + Vec2{curve.ShareX * span.x, curve.ShareY * span.y};
}

void GoldFly::InitFlyGoldShow(Vec2 startPos, Vec2 endPos, std::function<void()> endEvent) {
    m_flight.Kill();
    if (m_bLandPending) {
        Land();
    }
    ResetGolds();
    GetNode().SetWorldPosition(startPos);
    m_endEvent = std::move(endEvent);
    m_bLandPending = true;

    Sequence flight = Tweens::NewSequence();
    for (int k = 0; k < kGoldCount; ++k) {
        Node& gold = *m_parts.Golds[static_cast<size_t>(k)];
        gold.SetActive(true);
        const float duration = kCurves[static_cast<size_t>(k)].Duration;
        flight.Insert(
            0.0f,
            Tweens::Path(gold, {ControlPoint(k, startPos, endPos), endPos}, duration).SetEase(Ease::Linear));
        flight.Insert(0.0f, Tweens::Scale(gold, 1.0f, duration).SetEase(Ease::Linear));
    }
    flight.InsertCallback(kGlowAt, [] {
        if (GameHead::instance) {
            GameHead::instance->SetParticleState(true);
        }
    });
    flight.InsertCallback(kEndAt, [this] { Land(); });
    flight.InsertCallback(kResetAt, [this] { ResetGolds(); });
    flight.SetLink(GetNode());
    m_flight = flight;
}

void GoldFly::Land() {
    m_bLandPending = false;
    if (GameHead::instance) {
        GameHead::instance->SetParticleState(false);
    }
    AudioManager::instance->PlayAudioEffect(AudioEffect::Diamond);
    // Taken out first: the action may start the next flight.
    std::function<void()> endEvent = std::exchange(m_endEvent, {});
    if (endEvent) {
        endEvent();
    }
}

void GoldFly::ResetGolds() {
    for (Node* gold : m_parts.Golds) {
        gold->SetActive(false);
        gold->SetLocalPosition({});
        gold->SetLocalScale(kStartScale);
    }
}

} // namespace Quenbrook
