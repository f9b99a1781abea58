#include "game/ui/head/GameHead.h"

#include <string>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/audio/AudioManager.h"
#include "game/foundation/events/EnumEventSystem.h"
#include "game/foundation/text/LanguageManager.h"
#include "game/services/SdkManager.h"
#include "game/ui/base/RequireParts.h"
#include "game/ui/seams/HeadCounter.h"

namespace Quenbrook {

GameHead* GameHead::instance = nullptr;

namespace {

constexpr float kGlowTurnTime = 2.0f;

void ForEachButton(Node& node, const std::function<void(Button&)>& visit) {
    for (const auto& component : node.Components()) {
        if (auto* button = dynamic_cast<Button*>(component.get())) {
            visit(*button);
        }
    }
    for (const auto& child : node.Children()) {
        ForEachButton(*child, visit);
    }
}

// The settings button's analytics event in each scene that has a head.
const char* SettingEventOf(const std::string& scene) {
    if (scene == "Start") {
        return "login:click:setting";
    }
    if (scene == "Main") {
        return "level:click:pause";
    }
    if (scene == "Infinite") {
        return "limit:click:pause";
    }
    return nullptr;
}

} // namespace

GameHead::~GameHead() {
    if (instance == this) {
        instance = nullptr;
    }
}

void GameHead::Awake() {
    instance = this;
}

void GameHead::Start() {
    instance = this;
    PlaceOutOfView();
}

void GameHead::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

void GameHead::SetParts(const Parts& parts) {
    RequireParts("GameHead", {{"DiamondImage", parts.DiamondImage},
                              {"TextDiamond", parts.TextDiamond},
                              {"TextLevel", parts.TextLevel},
                              {"Container", parts.Container},
                              {"BtSetting", parts.BtSetting},
                              {"Particle", parts.Particle}});
    m_parts = parts;
}

void GameHead::PlaceOutOfView() {
    if (m_bPlaced) {
        return;
    }
    m_bPlaced = true;
    Node& container = *m_parts.Container;
    m_layoutY = container.LocalPosition().y;
    container.SetLocalPosition({container.LocalPosition().x, m_layoutY + kSlideDistance});
}

void GameHead::AddCounter(IHeadCounter& counter, Text& value) {
    m_counters.emplace_back(&counter, &value);
}

void GameHead::Init() {
    m_parts.TextDiamond->SetText(std::to_string(DataManager::instance->Diamond()));
    for (auto& [counter, value] : m_counters) {
        value->SetText(std::to_string(counter->Value()));
    }
    EnumEventSystem::SendEvent(EnumEvent::Prop);
}

void GameHead::Show() {
    PlaceOutOfView();
    Slide(m_layoutY, true);
}

void GameHead::Hide() {
    PlaceOutOfView();
    Slide(m_layoutY + kSlideDistance, false);
}

void GameHead::Slide(float targetY, bool enableAtEnd) {
    SetButtonsInteractable(false);
    m_slide.Kill();
    m_slide = Tweens::LocalMoveY(*m_parts.Container, targetY, kSlideTime);
    if (enableAtEnd) {
        m_slide.OnComplete([this] { SetButtonsInteractable(true); });
    }
}

void GameHead::SetButtonsInteractable(bool interactable) {
    ForEachButton(*m_parts.Container, [interactable](Button& b) { b.SetInteractable(interactable); });
}

bool GameHead::InChallengeMode() const {
    return m_challenge.IsChallengeMode && m_challenge.IsChallengeMode();
}

void GameHead::SetLevel() {
    if (InChallengeMode()) {
        return;
    }
    DataManager& data = *DataManager::instance;
    std::optional<int> number =
        data.Catalogue().DisplayedLevelNumber(data.CurrentChapter(), data.CurrentLevel());
    if (!number) {
        Log::Write("[GameHead] no first question for chapter " + std::to_string(data.CurrentChapter()) +
                   " level " + std::to_string(data.CurrentLevel()));
        return;
    }
    m_parts.TextLevel->SetText(LanguageManager::instance->GetTextById(0) + std::to_string(*number));
}

void GameHead::SetParticleState(bool on) {
    Node& particle = *m_parts.Particle;
    if (!on) {
        m_glowSpin.Kill();
        particle.SetActive(false);
        return;
    }
    particle.SetActive(true);
    if (!m_glowSpin.IsActive()) {
        m_glowSpin = Tweens::Rotate(particle, -360.0f, kGlowTurnTime)
                         .SetRelative()
                         .SetEase(Ease::Linear)
                         .SetLoops(-1, LoopType::Restart);
    }
}

bool GameHead::IsGlowing() const {
    return m_parts.Particle->ActiveSelf();
}

void GameHead::OnClickBtSetting() {
    AudioManager::instance->PlayAudioEffect(AudioEffect::Click);
    if (InChallengeMode()) {
        SdkManager::instance->LogEvent("challenge:click:back");
        if (!(m_challenge.IsBusy && m_challenge.IsBusy()) && m_challenge.FinishLevel) {
            m_challenge.FinishLevel();
        }
        return;
    }
    Engine* engine = Engine::Instance();
    const char* event = engine ? SettingEventOf(engine->Scenes().ActiveSceneName()) : nullptr;
    if (m_openSetting) {
        m_openSetting();
    } else {
        Log::Write("[GameHead] no settings dialog in this scene");
    }
    if (event) {
        SdkManager::instance->LogEvent(event);
    }
}

bool GameHead::TakesBackKey() const {
    return m_parts.BtSetting && m_parts.BtSetting->GetNode().IsActiveInHierarchy();
}

void GameHead::OnBack() {
    PressAsTap(m_parts.BtSetting);
}

} // namespace Quenbrook
