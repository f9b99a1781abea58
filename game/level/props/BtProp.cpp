/*
 * Draws one prop button and turns its taps into actions of the level. InitUI rebuilds the whole
 * face from DataManager, both when the button is enabled and at each Prop event. A tap goes to the
 * timer or the answer board together with SendPropRefresh, and the Prop event that sends makes the
 * registered buttons redraw themselves.
 */
#include "game/level/props/BtProp.h"

#include <string>

#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/audio/AudioManager.h"
#include "game/foundation/events/EnumEventSystem.h"
#include "game/level/MainManager.h"
#include "game/level/timer/TimeCount.h"
#include "game/services/SdkManager.h"
#include "game/ui/base/RequireParts.h"
#include "game/ui/boards/AnswerBoard.h"

namespace Quenbrook {

namespace {
constexpr float kParticleGrow = 0.3f;

// Goes out as an event rather than a call on one button, because diamonds spent on one prop can
// change what the others show.
void SendPropRefresh() {
    EnumEventSystem::SendEvent(EnumEvent::Prop);
}
} // namespace

void BtProp::SetParts(const Parts& parts) {
    RequireParts("BtProp", {{"ImgCost", parts.ImgCost},
                            {"TextCost", parts.TextCost},
                            {"ImgCount", parts.ImgCount},
                            {"TextCount", parts.TextCount},
                            {"AdTipsPart", parts.AdTipsPart},
                            {"DropAdText", parts.DropAdText},
                            {"Particle", parts.Particle}});
    m_parts = parts;
}

void BtProp::OnEnable() {
    EnumEventSystem::RegisterEvent(EnumEvent::Prop,
                                   OnEvent::Make(this, &BtProp::OnPropRefresh, GetNode().Life()));
    // Catches up with changes made while the button was disabled and not listening.
    InitUI();
}

void BtProp::OnDisable() {
    EnumEventSystem::UnRegisterEvent(EnumEvent::Prop, OnEvent::Make(this, &BtProp::OnPropRefresh));
}

void BtProp::OnPropRefresh(int /*key*/, const EventParams& /*param*/) {
    InitUI();
}

void BtProp::InitUI() {
    DataManager* data = DataManager::instance;
    int count = 0;
    int price = 0;
    switch (m_type) {
    case PropType::Hint:
        count = data->PropHint();
        price = data->PropHintCost();
        break;
    case PropType::Time:
        count = data->PropTime();
        price = data->PropTimeCost();
        break;
    // Any type other than Hint and Time is treated as the prop that deletes an answer, here and in
    // OnClickBtProp.
    default:
        count = data->PropDeleteAnswer();
        price = data->PropDeleteCost();
        break;
    }
    m_parts.TextCost->SetText(std::to_string(price));
    m_parts.TextCount->SetText(std::to_string(count));
    // Count and price exclude each other: with 2 left the count shows, with 0 the price.
    m_parts.ImgCount->SetActive(count > 0);
    m_parts.ImgCost->SetActive(count <= 0);
    // Cleared on each redraw, so that an old video tip goes away once the player has a prop or
    // enough diamonds.
    m_parts.AdTipsPart->SetActive(false);
    m_face = count > 0 ? Face::Count : Face::Price;
    // The video tip needs an empty stock and too few diamonds. At a price of 50, 30 diamonds and 2
    // videos left give "AD-2", while exactly 50 diamonds leave the plain price.
    if (count <= 0 && data->Diamond() < price) {
        // Reading the count may start a new day of free videos.
        int videos = data->GetDropAdCount(m_type);
        if (videos > 0) {
            m_parts.DropAdText->SetText("AD-" + std::to_string(videos));
            m_parts.AdTipsPart->SetActive(true);
            m_face = Face::PriceAndVideo;
        }
    }
}

void BtProp::OnClickBtProp() {
    AudioManager::instance->PlayAudioEffect(AudioEffect::Click);
    switch (m_type) {
    case PropType::Time:
        SdkManager::instance->LogEvent("level:click:time");
        if (TimeCount::instance) {
            TimeCount::instance->AddTime(SendPropRefresh);
        }
        break;
    case PropType::Hint: {
        MainManager* main = MainManager::instance;
        DataManager* data = DataManager::instance;
        // Only a tap during the tutorial's hint step ends the lesson; it puts the button back to
        // its usual order and reports the step. The tap then goes on to use the hint like any
        // other.
        if (main && main->IsGuide() && data->GuideNormalStep() == kGuideHintStep) {
            GetNode().SetSortOrder(kSortOrder);
            EnumEventSystem::SendEvent(EnumEvent::GuideStep, kGuideHintDoneStep);
        }
        SdkManager::instance->LogEvent("level:click:hint");
        if (AnswerBoard::instance) {
            // Hint serves both props: true asks for the hint, and false, in the default case, for
            // deleting an answer.
            AnswerBoard::instance->Hint(SendPropRefresh, true);
        }
        break;
    }
    default:
        SdkManager::instance->LogEvent("level:click:deleteAnswer");
        if (AnswerBoard::instance) {
            AnswerBoard::instance->Hint(SendPropRefresh, false);
        }
        break;
    }
    // The ring answers the tap itself, so it plays whether or not the prop was used.
    PlayParticle();
}

void BtProp::PlayParticle() {
    // A tap while the ring is still running does not restart it.
    if (!m_parts.Particle || m_particle.IsActive()) {
        return;
    }
    // A ring that swells and fades around the button.
    m_parts.Particle->SetActive(true);
    m_parts.Particle->SetLocalScale(0.6f);
    m_parts.Particle->SetAlpha(1.0f);
    Node* particle = m_parts.Particle;
    m_particle = Tweens::NewSequence();
    m_particle.Append(Tweens::Scale(*particle, 1.3f, kParticleGrow))
        .Join(Tweens::Fade(*particle, 0.0f, kParticleGrow))
        .AppendCallback([particle] { particle->SetActive(false); })
        .SetLink(GetNode());
}

} // namespace Quenbrook
