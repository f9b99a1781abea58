#include "game/tasks/TaskGiftPanel.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/audio/AudioManager.h"
#include "game/foundation/content/PropType.h"
#include "game/foundation/events/EnumEventSystem.h"
#include "game/foundation/goods/GoodsCredit.h"
#include "game/foundation/text/LanguageManager.h"
#include "game/tasks/TaskDialog.h"
#include "game/tasks/TaskManager.h"
#include "game/ui/base/RequireParts.h"

namespace Quenbrook {

namespace {
constexpr int kRemainTextId = 55;
constexpr int kDiamondId = static_cast<int>(PropType::Diamond);
constexpr int kTimeId = static_cast<int>(PropType::Time);
constexpr int kHintId = static_cast<int>(PropType::Hint);
constexpr int kTopChest = 4;

std::string RemainLine(int remaining) {
    std::string text = LanguageManager::instance->GetTextById(kRemainTextId);
    if (size_t at = text.find(" X"); at != std::string::npos) {
        text.replace(at, 2, " " + std::to_string(remaining));
    }
    return text;
}
} // namespace

void TaskGiftPanel::SetParts(const Parts& parts) {
    RequireParts("TaskGiftPanel", {{"RemainText", parts.RemainText},
                                   {"GoodsImage", parts.GoodsImage},
                                   {"GoodsNumText", parts.GoodsNumText},
                                   {"GiftBottomPart", parts.GiftBottomPart},
                                   {"GiftTopPart", parts.GiftTopPart},
                                   {"GiftObject", parts.GiftObject},
                                   {"GiftEffects", parts.GiftEffects},
                                   {"TipsGoodsImage", parts.TipsGoodsImage},
                                   {"TipsGoodsNumText", parts.TipsGoodsNumText},
                                   {"GiftBtn", parts.GiftBtn},
                                   {"Dialog", parts.Dialog}});
    m_parts = parts;
}

void TaskGiftPanel::BindButtons() {
    m_parts.GiftBtn->AddListener([this] { OnClickGiftBtn(); });
}

void TaskGiftPanel::InitData() {
    TaskManager& tasks = *TaskManager::Instance;
    m_isClicked = false;
    m_reveal.Kill();
    const int carried = tasks.WillGotGiftLevel();
    int level = 0;
    int size = kTopChest;
    if (carried <= 0) {
        m_isNewDay = false;
        level = tasks.CurrentGiftLevel();
        tasks.SetCurrentGiftStatus(2);
        tasks.SetWillGotGiftLevel(0);
        tasks.SetIsGot(true);
    } else {
        m_isNewDay = true;
        level = carried;
        tasks.ResetAll();
        tasks.LoadData();
        size = std::min(kTopChest, level < TaskManager::MaxGiftLevel ? level - 1 : level);
    }
    const TaskDialog::Parts& dialog = m_parts.Dialog->GetParts();
    size = std::clamp(size, 0, kTopChest);
    m_parts.GiftBottomPart->SetPicture(dialog.GiftBottomArr[static_cast<size_t>(size)]);
    m_parts.GiftTopPart->SetPicture(dialog.GiftTopArr[static_cast<size_t>(size)]);
    m_currentGiftInfo = tasks.GetGiftInfo(level);
    m_goodsindex = 0;
    m_goodsMap.clear();
    m_remainingnum = m_currentGiftInfo ? static_cast<int>(m_currentGiftInfo->taskRewardItemList.size()) : 0;
    m_parts.RemainText->SetText(RemainLine(m_remainingnum));
    // Everything is paid now: a chest closed or killed halfway has given all it holds.
    if (m_currentGiftInfo) {
        DataManager& data = *DataManager::instance;
        const bool infinite = GoodsCredit::ActiveInfiniteEnabled();
        DataManager::SaveTransaction together;
        for (const TaskRewardItem& item : m_currentGiftInfo->taskRewardItemList) {
            int amount =
                item.Fixed ? item.Count : Engine::Instance()->GetRandom().Range(item.Count, item.MaxCount);
            m_goodsMap.emplace_back(item.ID, amount);
            if (item.ID == kTimeId || item.ID == kHintId || item.ID == kDiamondId) {
                GoodsCredit::Credit(data, {item.ID, amount}, infinite);
            }
        }
    }
    m_parts.GiftEffects->SetActive(false);
    m_parts.GiftTopPart->GetNode().SetActive(true);
    m_parts.GoodsImage->GetNode().SetActive(false);
    m_parts.TipsGoodsImage->GetNode().SetActive(false);
    m_parts.GiftObject->ResetToSetupPose();
    m_parts.GiftObject->Stop();
}

void TaskGiftPanel::OnClickGiftBtn() {
    if (m_isClicked) {
        return;
    }
    m_isClicked = true;
    AudioManager::PlayClick();
    MinusGiftCount();
}

void TaskGiftPanel::MinusGiftCount() {
    TaskManager& tasks = *TaskManager::Instance;
    if (m_goodsMap.empty()) {
        tasks.SetIsGetting(false);
        EnumEventSystem::SendEvent(EnumEvent::Prop);
        TaskDialog& dialog = *m_parts.Dialog;
        if (m_isNewDay) {
            GetNode().SetActive(false);
            dialog.InitAll();
        } else {
            dialog.Hide();
        }
        EnumEventSystem::SendEvent(TaskEvent::TaskIconRefresh, 0);
        return;
    }
    auto [goodsId, amount] = m_goodsMap.front();
    m_goodsMap.erase(m_goodsMap.begin());
    // The lid lifts off the first goods only; the chest stays open for the rest.
    m_parts.GiftTopPart->GetNode().SetActive(m_goodsindex == 0);
    const int picture = goodsId == kTimeId ? 1 : (goodsId == kHintId ? 2 : 0);
    m_parts.GoodsImage->SetPicture(m_parts.GoodsSpriteArr[static_cast<size_t>(picture)]);
    m_parts.TipsGoodsImage->SetPicture(m_parts.GoodsSpriteArr[static_cast<size_t>(picture)]);
    m_parts.GoodsNumText->SetText("x" + std::to_string(amount));
    m_parts.TipsGoodsNumText->SetText("x" + std::to_string(amount));
    ++m_goodsindex;
    --m_remainingnum;
    Node& lid = m_parts.GiftTopPart->GetNode();
    lid.SetLocalPosition({0.0f, 100.0f});
    lid.SetLocalRotation(0.0f);
    m_parts.GiftEffects->SetActive(true);
    m_parts.GoodsImage->GetNode().SetActive(false);
    m_parts.GiftObject->Play("open", false);
    const int remaining = m_remainingnum;
    m_reveal = Tweens::NewSequence();
    m_reveal.SetLink(GetNode());
    m_reveal.InsertCallback(kOpenSoundAt, [this, remaining] {
        AudioManager::instance->PlayAudioEffect(AudioEffect::CardOpen);
        m_parts.RemainText->SetText(RemainLine(remaining));
        Node& goods = m_parts.GoodsImage->GetNode();
        goods.SetActive(true);
        goods.SetLocalScale(0.3f);
        Tweens::Scale(goods, 1.0f, 0.3f).SetEase(Ease::OutBack).SetLink(GetNode());
    });
    m_reveal.InsertCallback(kCloseSoundAt,
                            [] { AudioManager::instance->PlayAudioEffect(AudioEffect::CardClose); });
    m_reveal.InsertCallback(kRevealTime, [this, goodsId = goodsId, amount = amount] {
        m_parts.GiftObject->Stop();
        m_parts.GiftEffects->SetActive(false);
        NextAfterFlight(goodsId, amount);
    });
}

void TaskGiftPanel::NextAfterFlight(int goodsId, int amount) {
    if (goodsId == kDiamondId) {
        m_parts.GoodsImage->GetNode().SetActive(false);
        m_parts.Dialog->FlyDiamond(m_parts.GoodsImage->GetNode().WorldPosition(), amount,
                                   [this, life = GetNode().Life()] {
                                       if (!life.expired()) {
                                           MinusGiftCount();
                                       }
                                   });
        return;
    }
    Node& tip = m_parts.TipsGoodsImage->GetNode();
    m_parts.GoodsImage->GetNode().SetActive(false);
    tip.SetActive(true);
    tip.SetLocalScale(0.2f);
    m_reveal = Tweens::NewSequence();
    m_reveal.SetLink(GetNode());
    m_reveal.Append(Tweens::Scale(tip, 1.2f, 0.24f));
    m_reveal.Append(Tweens::Scale(tip, 1.0f, 0.12f));
    m_reveal.AppendInterval(0.5f);
    m_reveal.AppendCallback([this, &tip] {
        tip.SetActive(false);
        MinusGiftCount();
    });
}

void TaskGiftPanel::OnDisable() {
    m_reveal.Kill();
    // Cut short (the scene changed under it): its goods were paid when it opened, and counting
    // must not stay off for the rest of the run.
    if (TaskManager::Instance) {
        TaskManager::Instance->SetIsGetting(false);
    }
}

} // namespace Quenbrook
