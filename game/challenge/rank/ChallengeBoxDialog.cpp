#include "game/challenge/rank/ChallengeBoxDialog.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/challenge/ChallengeManager.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/audio/AudioManager.h"
#include "game/foundation/goods/GoodsCredit.h"
#include "game/ui/base/RequireParts.h"
#include "game/ui/head/GoldFly.h"

namespace Quenbrook {

namespace {

constexpr float kSlide = 0.3f;
constexpr float kSelectedScale = 1.2f;

std::string GoodsPicture(int goodsId) {
    switch (static_cast<PropType>(goodsId)) {
    case PropType::Diamond:
        return "Head/diamond";
    case PropType::Hint:
        return "Props/hint";
    default:
        return GoodsCredit::ActiveInfiniteEnabled() ? "Props/time" : "Props/delete";
    }
}

std::string BoxPicture(int rank) {
    return "Tasks/chest_bottom_" + std::to_string(std::clamp(4 - rank, 0, 4));
}

} // namespace

void ChallengeBoxDialog::SetParts(const Parts& parts) {
    RequireParts("ChallengeBoxDialog", {{"TextTitle", parts.TextTitle},
                                        {"ImageTip", parts.ImageTip},
                                        {"ImageBox", parts.ImageBox},
                                        {"ImageBoxStayEft", parts.ImageBoxStayEft},
                                        {"ImageBoxOpenEft", parts.ImageBoxOpenEft},
                                        {"RewardListGO", parts.RewardListGO},
                                        {"RewardOne", parts.RewardOne},
                                        {"ImageRewardOne", parts.ImageRewardOne},
                                        {"TextRewardOneNum", parts.TextRewardOneNum},
                                        {"BtConfirm", parts.BtConfirm},
                                        {"BtShare", parts.BtShare},
                                        {"TextCurDiamond", parts.TextCurDiamond},
                                        {"ShopDiamond", parts.ShopDiamond},
                                        {"m_goldFly", parts.m_goldFly},
                                        {"DiamondTarget", parts.DiamondTarget}});
    for (const Slot& slot : parts.RewardItemList) {
        RequireParts("ChallengeRewardItem", {{"Root", slot.Root},
                                             {"ImageSelect", slot.ImageSelect},
                                             {"ImageReward", slot.ImageReward},
                                             {"TextNum", slot.TextNum},
                                             {"Tap", slot.Tap}});
    }
    m_parts = parts;
}

void ChallengeBoxDialog::Bind() {
    m_parts.ImageBox->GetNode().GetComponent<Button>()->AddListener([this] { OnClickBox(); });
    m_parts.BtConfirm->AddListener([this] { OnClickConfirm(); });
    for (int i = 0; i < RewardRing::kSlots; ++i) {
        m_parts.RewardItemList[static_cast<size_t>(i)].Tap->AddListener([this, i] { OnClickSlot(i); });
    }
}

void ChallengeBoxDialog::WriteDiamonds() {
    m_parts.TextCurDiamond->SetText(std::to_string(DataManager::instance->Diamond()));
}

void ChallengeBoxDialog::Show(int rank, Vec2 from, bool isDay) {
    ChallengeManager& challenge = *ChallengeManager::instance;
    WriteDiamonds();
    m_rank = rank;
    m_IsDay = isDay;
    m_isClick = true;
    m_isClickCollect = true;
    m_showBox = false;
    m_moving = false;
    m_ring.Reset();
    for (Node* hidden : {m_parts.TextTitle, m_parts.RewardListGO, &m_parts.BtConfirm->GetNode(),
                         m_parts.BtShare, m_parts.ImageTip, m_parts.RewardOne, m_parts.ShopDiamond,
                         m_parts.ImageBoxStayEft, m_parts.ImageBoxOpenEft}) {
        hidden->SetActive(false);
    }
    Node& box = m_parts.ImageBox->GetNode();
    if (!m_boxPosTaken) {
        m_boxPos = box.LocalPosition();
        m_boxPosTaken = true;
    }
    m_boxSeq.Kill();
    challenge.CheckStatus();
    if (challenge.Status() == ChallengeStatus::WEEK_DAY && rank >= 1 && rank <= 3) {
        m_showBox = true;
        m_taskRewardItems = challenge.BoxGiftMap().at(rank);
        box.SetActive(true);
        m_parts.ImageBox->SetPicture(BoxPicture(rank));
        box.SetWorldPosition(from);
        box.SetLocalScale(0.8f);
        box.SetLocalRotation(0.0f);
        const Vec2 start = box.WorldPosition();
        box.SetLocalPosition(m_boxPos);
        const Vec2 end = box.WorldPosition();
        box.SetWorldPosition(start);
        Node& stay = *m_parts.ImageBoxStayEft;
        m_boxSeq = Tweens::NewSequence();
        m_boxSeq.Insert(0.0f, Tweens::Path(box, {start, {100.0f, 400.0f}, end}, 0.3f).SetEase(Ease::Linear))
            .Insert(0.0f, Tweens::Scale(box, 1.4f, 0.3f))
            .InsertCallback(0.3f,
                            [this, &stay] {
                                m_parts.TextTitle->SetActive(true);
                                stay.SetActive(true);
                                stay.SetLocalScale(0.0f);
                            })
            .Insert(0.4f, Tweens::Scale(stay, 1.0f, 0.2f))
            .SetLink(box);
        ShowPanelEvent();
        return;
    }
    box.SetActive(false);
    m_curRewardItem = challenge.Status() == ChallengeStatus::WEEK_DAY
                          ? challenge.BaseWeekRewardItem()
                          : challenge.DayRankRewardItems()[static_cast<size_t>(std::clamp(rank, 1, 4) - 1)];
    m_parts.RewardOne->SetActive(true);
    m_parts.ImageRewardOne->SetPicture(GoodsPicture(m_curRewardItem.ID));
    m_parts.TextRewardOneNum->SetText("x" + std::to_string(m_curRewardItem.Count));
    m_parts.TextTitle->SetActive(true);
    m_parts.BtConfirm->GetNode().SetActive(true);
    m_parts.ShopDiamond->SetActive(true);
    ShowPanelEvent();
}

void ChallengeBoxDialog::OnClickBox() {
    if (!m_isClick || !m_showBox) {
        return;
    }
    m_isClick = false;
    AudioManager::instance->PlayAudioEffect(AudioEffect::ReceiveReward);
    m_parts.ImageBoxStayEft->SetActive(false);
    Node& box = m_parts.ImageBox->GetNode();
    m_boxSeq.Complete();
    m_boxSeq = Tweens::NewSequence();
    m_boxSeq.Append(Tweens::Scale(box, Vec2{1.4f, 0.85f}, 0.2f))
        .AppendCallback([this] { m_parts.ImageBoxOpenEft->SetActive(true); })
        .Append(Tweens::LocalMoveY(box, m_boxPos.y + 60.0f, 0.1f))
        .Join(Tweens::Scale(box, Vec2{1.4f, 1.35f}, 0.1f))
        .AppendCallback([this, &box] {
            box.SetLocalPosition(m_boxPos);
            box.SetActive(false);
            m_parts.RewardListGO->SetActive(true);
            m_parts.BtConfirm->GetNode().SetActive(true);
            m_parts.ImageTip->SetActive(true);
            m_parts.ShopDiamond->SetActive(true);
            ShowSlots();
        })
        .AppendInterval(0.68f)
        .AppendCallback([this] { m_parts.ImageBoxOpenEft->SetActive(false); })
        .SetLink(box);
}

void ChallengeBoxDialog::ShowSlot(int slot, const TaskRewardItem& item) {
    const Slot& s = m_parts.RewardItemList[static_cast<size_t>(slot)];
    s.ImageReward->SetPicture(GoodsPicture(item.ID));
    s.TextNum->SetText("x" + std::to_string(item.Count));
}

void ChallengeBoxDialog::ShowSlots() {
    m_slotSeq.Kill();
    m_slotSeq = Tweens::NewSequence();
    for (int i = 0; i < RewardRing::kSlots; ++i) {
        const Slot& s = m_parts.RewardItemList[static_cast<size_t>(i)];
        ShowSlot(i, m_taskRewardItems[static_cast<size_t>(m_ring.PrizeAt(i))]);
        const bool visible = i >= 1 && i <= 3;
        s.Root->SetActive(visible);
        s.ImageSelect->SetActive(false);
        const Vec2 place = kRewardPosArr[static_cast<size_t>(i)];
        if (!visible) {
            s.Root->SetLocalPosition(place);
            continue;
        }
        const float side = static_cast<float>(i - RewardRing::kMiddle) * 80.0f;
        s.Root->SetLocalPosition(place - Vec2{side, 0.0f});
        s.Root->SetLocalScale(0.5f);
        m_slotSeq.Insert(0.0f, Tweens::LocalMove(*s.Root, place, 0.18f))
            .Insert(0.0f, Tweens::Scale(*s.Root, i == RewardRing::kMiddle ? kSelectedScale : 1.0f, 0.18f));
    }
    const Slot& middle = m_parts.RewardItemList[RewardRing::kMiddle];
    m_slotSeq.AppendCallback([&middle] { middle.ImageSelect->SetActive(true); }).SetLink(GetNode());
}

void ChallengeBoxDialog::OnClickSlot(int slot) {
    if (slot < 1 || slot > 3 || slot == RewardRing::kMiddle || m_moving ||
        !m_parts.RewardListGO->ActiveSelf()) {
        return;
    }
    AudioManager::PlayClick();
    const float direction = RewardRing::MovesLeft(slot) ? -1.0f : 1.0f;
    m_ring.Tap(slot);
    m_moving = true;
    m_slotSeq.Kill();
    m_slotSeq = Tweens::NewSequence();
    for (int i = 1; i <= 3; ++i) {
        const Slot& s = m_parts.RewardItemList[static_cast<size_t>(i)];
        const Vec2 place = kRewardPosArr[static_cast<size_t>(i)];
        ShowSlot(i, m_taskRewardItems[static_cast<size_t>(m_ring.PrizeAt(i))]);
        s.ImageSelect->SetActive(i == RewardRing::kMiddle);
        // Each prize comes from the place it stood on before the turn.
        s.Root->SetLocalPosition(place - Vec2{direction * 200.0f, 0.0f});
        s.Root->SetLocalScale(i == RewardRing::kMiddle ? kSelectedScale : 1.0f);
        m_slotSeq.Insert(0.0f, Tweens::LocalMove(*s.Root, place, kSlide));
    }
    m_slotSeq
        .AppendCallback([this] {
            for (int end : {0, 4}) {
                ShowSlot(end, m_taskRewardItems[static_cast<size_t>(m_ring.PrizeAt(end))]);
            }
            m_moving = false;
        })
        .SetLink(GetNode());
}

void ChallengeBoxDialog::OnClickConfirm() {
    if (!m_isClickCollect) {
        return;
    }
    m_isClickCollect = false;
    AudioManager::PlayClick();
    ChallengeManager& challenge = *ChallengeManager::instance;
    TaskRewardItem prize = m_curRewardItem;
    Vec2 from = m_parts.ImageRewardOne->GetNode().WorldPosition();
    if (m_showBox) {
        prize = m_taskRewardItems[static_cast<size_t>(m_ring.Selected())];
        from = m_parts.RewardItemList[RewardRing::kMiddle].Root->WorldPosition();
        challenge.SetWeekRankGot(true);
    } else if (m_IsDay) {
        challenge.SetDayRankGot(true);
    } else {
        challenge.SetWeekRankGot(true);
    }
    Pay(prize, from);
}

void ChallengeBoxDialog::Pay(const TaskRewardItem& item, Vec2 from) {
    DataManager& data = *DataManager::instance;
    GoodsCredit::Credit(data, GoodsInfo{item.ID, item.Count, 0}, GoodsCredit::ActiveInfiniteEnabled());
    auto closeLater = [this] {
        m_closeSeq = Tweens::NewSequence();
        m_closeSeq.AppendInterval(1.0f).AppendCallback([this] { Close(); }).SetLink(GetNode());
    };
    if (item.ID != static_cast<int>(PropType::Diamond)) {
        closeLater();
        return;
    }
    AudioManager::instance->PlayAudioEffect(AudioEffect::Diamond);
    m_parts.m_goldFly->InitFlyGoldShow(from, m_parts.DiamondTarget->WorldPosition(), [this, closeLater] {
        WriteDiamonds();
        if (m_afterPayment) {
            m_afterPayment();
        }
        closeLater();
    });
}

void ChallengeBoxDialog::OnBack() {
    if (m_showBox && m_isClick) {
        OnClickBox();
        return;
    }
    if (m_parts.BtConfirm->GetNode().ActiveSelf()) {
        OnClickConfirm();
    }
}

} // namespace Quenbrook
