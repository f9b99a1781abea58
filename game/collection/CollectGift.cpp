#include "game/collection/CollectGift.h"

#include "engine/Engine.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "game/collection/CollectionRules.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/audio/AudioManager.h"
#include "game/foundation/content/PropType.h"
#include "game/foundation/text/PlayerTips.h"
#include "game/foundation/text/TextOf.h"
#include "game/ui/base/RequireParts.h"
#include "game/ui/head/GameHead.h"

namespace Quenbrook {

void CollectGift::SetParts(const Parts& parts) {
    RequireParts(
        "CollectGift",
        {{"GiftImage", parts.GiftImage}, {"GiftSpine", parts.GiftSpine}, {"GiftClip", parts.GiftClip}});
    m_parts = parts;
}

void CollectGift::InitCollectGift(int id, int chapter) {
    m_giftId = id;
    m_unlockChapter = CollectionRules::GiftUnlockChapter(id);
    m_isClick = m_unlockChapter < chapter && !DataManager::instance->GetCollectGiftState(id);
    if (!m_isClick) {
        ShowClosed();
        return;
    }
    m_parts.GiftImage->GetNode().SetActive(false);
    m_parts.GiftSpine->SetActive(true);
    m_parts.GiftClip->Play(kReadyClip, true);
}

void CollectGift::ShowClosed() {
    m_parts.GiftClip->Stop();
    m_parts.GiftClip->ResetToSetupPose();
    m_parts.GiftSpine->SetActive(false);
    m_parts.GiftImage->GetNode().SetActive(true);
}

void CollectGift::OnGiftButtonClick() {
    if (!m_isClick) {
        // Opened already and waiting for its reward dialog to close: a second tap pays nothing.
        if (!DataManager::instance->GetCollectGiftState(m_giftId)) {
            PlayerTips::FloatText(WithNumber(TextOf("collect_6", "????"), m_unlockChapter));
        }
        return;
    }
    if (!m_openReward) {
        Log::Format("[CollectGift] gift {} has no reward dialog to pay through", m_giftId);
        return;
    }
    AudioManager::instance->PlayAudioEffect(AudioEffect::TreasureBox);
    m_isClick = false;
    // Stored before the goods are paid, so that no crash can let the gift pay twice.
    DataManager::instance->SetCollectGiftState(m_giftId);
    ShowClosed();
    const int prop = Engine::Instance()->GetRandom().Range(0, 2) == 0 ? static_cast<int>(PropType::Hint)
                                                                      : static_cast<int>(PropType::Delete);
    const std::vector<GoodsInfo> goods{{static_cast<int>(PropType::Diamond), Diamonds(m_unlockChapter)},
                                       {prop, 1}};
    auto closed = [this, life = GetNode().Life()] {
        if (life.expired()) {
            return;
        }
        if (GameHead::instance) {
            GameHead::instance->Init();
        }
        GetNode().SetActive(false);
        if (m_whenOpened) {
            m_whenOpened();
        }
    };
    m_openReward(goods, closed);
}

} // namespace Quenbrook
