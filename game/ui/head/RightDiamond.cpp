#include "game/ui/head/RightDiamond.h"

#include <string>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/foundation/DataManager.h"
#include "game/ui/base/RequireParts.h"
#include "game/ui/head/GameHead.h"
#include "game/ui/head/GoldFly.h"

namespace Quenbrook {

RightDiamond* RightDiamond::instance = nullptr;

RightDiamond::~RightDiamond() {
    if (instance == this) {
        instance = nullptr;
    }
}

void RightDiamond::Awake() {
    instance = this;
}

void RightDiamond::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

void RightDiamond::SetParts(const Parts& parts) {
    RequireParts("RightDiamond", {{"Container", parts.Container},
                                  {"GoldFly", parts.Fly},
                                  {"FaithObject", parts.FaithObject},
                                  {"TextFaith", parts.FaithText}});
    m_parts = parts;
}

void RightDiamond::Show(Vec2 posBt) {
    GetNode().SetWorldPosition(posBt + Vec2{0.0f, kRiseAbove});
    Node& label = *m_parts.Container;
    label.SetLocalPosition({label.LocalPosition().x, kLabelFromY});
    label.SetAlpha(0.0f);
    m_label.Kill();
    m_label = Tweens::NewSequence()
                  .Insert(0.0f, Tweens::Fade(label, 1.0f, kFade))
                  .Insert(kFade, Tweens::Fade(label, 0.0f, kFade))
                  .Insert(0.0f, Tweens::LocalMoveY(label, kLabelToY, kFade * 2.0f))
                  .InsertCallback(kFlightAt, [this] { StartFlight(); })
                  .SetLink(GetNode());
    DataManager::instance->AddDiamond(kDiamondReward);
}

void RightDiamond::StartFlight() {
    auto landed = [this] {
        if (GameHead::instance) {
            GameHead::instance->Init();
        }
        m_parts.Fly->GetNode().SetActive(false);
    };
    Engine* engine = Engine::Instance();
    Node* target = engine ? engine->Scenes().SceneRoot().Find(GameHead::kDiamondIconPath) : nullptr;
    if (!target) {
        Log::Write(std::string("[RightDiamond] no flight to ") + GameHead::kDiamondIconPath);
        landed();
        return;
    }
    m_parts.Fly->GetNode().SetActive(true);
    m_parts.Fly->InitFlyGoldShow(GetNode().WorldPosition(), target->WorldPosition(), landed);
}

int RightDiamond::LevelFaith() const {
    std::optional<int> faith = m_levelFaith ? m_levelFaith() : std::nullopt;
    return faith.value_or(kDefaultLevelFaith);
}

void RightDiamond::ShowFaith(Vec2 posShow) {
    const int faith = LevelFaith();
    if (m_addFaith) {
        m_addFaith(faith);
    }
    Engine* engine = Engine::Instance();
    if (!engine || engine->Scenes().ActiveSceneName() != "Main") {
        return;
    }
    if (!m_faithButton) {
        Log::Write("[RightDiamond] no faith button to fly to");
        return;
    }
    Node& token = *m_parts.FaithObject;
    Node& button = *m_faithButton;
    m_parts.FaithText->SetText("+" + std::to_string(faith));
    m_faith.Kill();
    token.SetActive(true);
    token.SetWorldPosition(posShow);
    token.SetLocalScale(0.0f);
    m_faith = Tweens::NewSequence()
                  .Append(Tweens::Scale(token, 1.2f, kFaithPopUp))
                  .Append(Tweens::Scale(token, 1.0f, kFaithPopBack))
                  .Append(Tweens::Path(token, {button.WorldPosition()}, kFaithFlight).SetEase(Ease::Linear))
                  .AppendCallback([&token, life = token.Life()] {
                      if (!life.expired()) {
                          token.SetActive(false);
                      }
                  })
                  .Append(Tweens::Scale(button, 1.2f, kFaithPopUp))
                  .Append(Tweens::Scale(button, 1.0f, kFaithPopBack))
                  .SetLink(GetNode());
}

} // namespace Quenbrook
