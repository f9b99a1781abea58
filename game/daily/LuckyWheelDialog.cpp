#include "game/daily/LuckyWheelDialog.h"

#include "engine/Engine.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/daily/LuckyWheelManager.h"
#include "game/daily/LuckyWheelRules.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/audio/AudioManager.h"
#include "game/foundation/content/PropType.h"
#include "game/foundation/goods/GoodsCredit.h"
#include "game/foundation/text/TextOf.h"
#include "game/ui/base/RequireParts.h"
#include "game/ui/head/GoldFly.h"
#include "game/ui/rewards/FlightParts.h"
#include "game/ui/seams/Features.h"

namespace Quenbrook {

LuckyWheelDialog* LuckyWheelDialog::instance = nullptr;

namespace {

constexpr Vec2 kPrizePicture{0.0f, 30.0f};
constexpr float kLightBlink = 0.25f;

int SpriteIndex(int goodsId) {
    switch (static_cast<PropType>(goodsId)) {
    case PropType::Time:
        return 1;
    case PropType::Hint:
        return 2;
    default:
        return 0;
    }
}

} // namespace

LuckyWheelDialog::~LuckyWheelDialog() {
    if (instance == this) {
        instance = nullptr;
    }
}

void LuckyWheelDialog::Awake() {
    instance = this;
}

void LuckyWheelDialog::SetParts(const Parts& parts) {
    RequireParts("LuckyWheelDialog", {{"WheeelPart", parts.WheeelPart},
                                      {"LightImage", parts.LightImage},
                                      {"GoodsLightObject", parts.GoodsLightObject},
                                      {"WheelGiftPart", parts.WheelGiftPart},
                                      {"WheelGoodsImage", parts.WheelGoodsImage},
                                      {"WheelCountText", parts.WheelCountText},
                                      {"CollectButton", parts.CollectButton},
                                      {"CollectText", parts.CollectText},
                                      {"CloseButton", parts.CloseButton},
                                      {"TitleText", parts.TitleText},
                                      {"HeadDiamond", parts.HeadDiamond},
                                      {"DiamondText", parts.DiamondText},
                                      {"DiamondImage", parts.DiamondImage},
                                      {"DiamondFly", parts.DiamondFly}});
    RequireParts("LuckyWheelDialog", "GoodsImage", parts.GoodsImages);
    RequireParts("LuckyWheelDialog", "CountText", parts.CountTexts);
    m_parts = parts;
}

void LuckyWheelDialog::Show(WheelState state) {
    m_isAddDrop = false;
    m_isHaveDiamond = false;
    m_closing = false;
    m_spin.Kill();
    Flight::Hide(*m_parts.DiamondFly);
    m_parts.DiamondFly->GetNode().SetActive(false);
    m_parts.DiamondText->SetText(std::to_string(DataManager::instance->Diamond()));
    m_parts.TitleText->SetText(TextOf("wheel_2"));
    m_parts.CollectText->SetText(TextOf("wheel_3"));
    for (Node* hidden : {m_parts.HeadDiamond, &m_parts.CloseButton->GetNode(), m_parts.WheelGiftPart,
                         &m_parts.CollectButton->GetNode(), m_parts.GoodsLightObject}) {
        hidden->SetActive(false);
    }
    StopLight();
    m_parts.LightImage->SetPicture(m_parts.LightSprite);
    m_parts.WheeelPart->SetLocalRotation(LuckyWheelRules::kStartAngle);

    int chooseIndex = 0;
    const std::vector<GoodsInfo> slots = LuckyWheelManager::instance->GetWheelGoodsInfos(state, chooseIndex);
    for (int i = 0; i < kSlots; ++i) {
        const GoodsInfo& goods = slots[static_cast<size_t>(i)];
        m_parts.GoodsImages[static_cast<size_t>(i)]->SetPicture(
            m_parts.GoodsSprites[static_cast<size_t>(SpriteIndex(goods.GoodsId))]);
        m_parts.CountTexts[static_cast<size_t>(i)]->SetText("x" + std::to_string(goods.GoodsNum));
    }
    m_currentGoods = slots[static_cast<size_t>(chooseIndex)];
    m_parts.WheelGoodsImage->SetPicture(
        m_parts.GoodsSprites[static_cast<size_t>(SpriteIndex(m_currentGoods.GoodsId))]);
    m_parts.WheelGoodsImage->GetNode().SetLocalPosition(kPrizePicture);
    m_parts.WheelCountText->SetText("x" + std::to_string(m_currentGoods.GoodsNum));

    const int turns = Engine::Instance()->GetRandom().Range(15, 19);
    ShowPanelEvent([this, chooseIndex, turns] {
        StartLight();
        m_spin = Tweens::NewSequence();
        m_spin.SetLink(GetNode());
        m_spin.InsertCallback(kSpinDelay,
                              [] { AudioManager::instance->PlayAudioEffect(AudioEffect::Wheel); });
        m_spin.Insert(kSpinDelay, Tweens::Rotate(*m_parts.WheeelPart,
                                                 LuckyWheelRules::TurnBy(chooseIndex, turns), kTurnTime)
                                      .SetRelative()
                                      .SetEase(Ease::OutQuint));
        m_spin.InsertCallback(kSpinDelay + kStopAt, [this] {
            AudioManager::instance->PlayAudioEffect(AudioEffect::WheelReward);
            m_parts.GoodsLightObject->SetActive(true);
            StopLight();
            m_parts.LightImage->SetPicture(m_parts.AllLightSprite);
        });
        m_spin.InsertCallback(kSpinDelay + kStopAt + kButtonsAfterStop, [this] { Finish(); });
    });
}

void LuckyWheelDialog::StartLight() {
    m_light.Kill();
    m_parts.LightImage->GetNode().SetAlpha(1.0f);
    m_light = Tweens::Fade(m_parts.LightImage->GetNode(), 0.45f, kLightBlink).SetLoops(-1, LoopType::Yoyo);
    m_light.SetLink(GetNode());
}

void LuckyWheelDialog::StopLight() {
    m_light.Kill();
    m_parts.LightImage->GetNode().SetAlpha(1.0f);
}

void LuckyWheelDialog::Finish() {
    m_parts.GoodsLightObject->SetActive(false);
    m_parts.CloseButton->GetNode().SetActive(true);
    m_parts.WheelGiftPart->SetActive(true);
    m_parts.CollectButton->GetNode().SetActive(true);
}

void LuckyWheelDialog::Credit() {
    if (m_isAddDrop) {
        return;
    }
    m_isAddDrop = true;
    DataManager& data = *DataManager::instance;
    if (m_currentGoods.GoodsId == static_cast<int>(PropType::Diamond)) {
        m_isHaveDiamond = true;
    }
    GoodsCredit::Credit(data, m_currentGoods, GoodsCredit::ActiveInfiniteEnabled());
}

void LuckyWheelDialog::OnClickCollectButton() {
    CloseWheel();
}

void LuckyWheelDialog::OnClickCloseButton() {
    CloseWheel();
}

void LuckyWheelDialog::CloseWheel() {
    if (m_closing) {
        return; // a second press while the diamonds fly credits nothing more
    }
    m_closing = true;
    AudioManager::PlayClick();
    Credit();
    if (!m_isHaveDiamond) {
        Close();
        Features::instance->RefreshWheelButton();
        return;
    }
    m_parts.HeadDiamond->SetActive(true);
    GoldFly& fly = *m_parts.DiamondFly;
    fly.GetNode().SetActive(true);
    fly.InitFlyGoldShow(m_parts.WheelGoodsImage->GetNode().WorldPosition(),
                        m_parts.DiamondImage->WorldPosition(), [this] {
                            Flight::RefreshCounters(m_parts.DiamondText);
                            Close();
                            Features::instance->RefreshWheelButton();
                        });
}

void LuckyWheelDialog::OnBack() {
    if (m_parts.CloseButton->GetNode().ActiveSelf()) {
        OnClickCloseButton();
    }
}

void LuckyWheelDialog::OnDisable() {
    // Cut short by a scene change after the stop: the spin is already paid for, so the prize is too.
    if (!m_isAddDrop && m_parts.CloseButton && m_parts.CloseButton->GetNode().ActiveSelf()) {
        Credit();
    }
    m_spin.Kill();
    StopLight();
    DialogBase::OnDisable();
}

} // namespace Quenbrook
