#pragma once

#include <array>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "game/challenge/rank/RewardRing.h"
#include "game/foundation/goods/TaskRewardItem.h"
#include "game/ui/base/DialogBase.h"

namespace Quenbrook {

class Button;
class GoldFly;
class Image;
class Node;
class Text;

// The reward of a rank: for week places 1 to 3 a box that flies in, opens on a tap and offers
// three prizes on a carousel, one of which is paid; otherwise the single prize.
class ChallengeBoxDialog : public DialogBase {
public:
    struct Slot {
        Node* Root = nullptr;
        Node* ImageSelect = nullptr;
        Image* ImageReward = nullptr;
        Text* TextNum = nullptr;
        Button* Tap = nullptr;
    };
    struct Parts {
        Node* TextTitle = nullptr;
        Node* ImageTip = nullptr;
        Image* ImageBox = nullptr;
        Node* ImageBoxStayEft = nullptr;
        Node* ImageBoxOpenEft = nullptr;
        Node* RewardListGO = nullptr;
        std::array<Slot, RewardRing::kSlots> RewardItemList{};
        Node* RewardOne = nullptr;
        Image* ImageRewardOne = nullptr;
        Text* TextRewardOneNum = nullptr;
        Button* BtConfirm = nullptr;
        Node* BtShare = nullptr;
        Text* TextCurDiamond = nullptr;
        Node* ShopDiamond = nullptr;
        GoldFly* m_goldFly = nullptr;
        // Where the diamond flight lands (the counter's icon).
        Node* DiamondTarget = nullptr;
    };

    // Slot places on the carousel, left to right.
    static constexpr std::array<Vec2, RewardRing::kSlots> kRewardPosArr = {
        {{-416.0f, 68.0f}, {-216.0f, 68.0f}, {0.0f, 68.0f}, {216.0f, 68.0f}, {416.0f, 68.0f}}};

    void SetParts(const Parts& parts);
    const Parts& GetParts() const { return m_parts; }
    void Bind();
    // Paid prizes are reported here (the head's counter, the rank dialog's).
    void SetAfterPayment(std::function<void()> after) { m_afterPayment = std::move(after); }

    void Show(int rank, Vec2 from, bool isDay);
    void OnClickBox();
    void OnClickSlot(int slot);
    void OnClickConfirm();
    // The back key: the prize is paid as the confirm button would, once it can be pressed.
    void OnBack() override;

    bool ShowsBox() const { return m_showBox; }
    const RewardRing& Ring() const { return m_ring; }

private:
    void ShowSlots();
    void ShowSlot(int slot, const TaskRewardItem& item);
    void Pay(const TaskRewardItem& item, Vec2 from);
    void WriteDiamonds();

    Parts m_parts;
    int m_rank = 0;
    bool m_IsDay = true;
    bool m_showBox = false;
    bool m_isClick = false;
    bool m_isClickCollect = false;
    bool m_moving = false;
    std::vector<TaskRewardItem> m_taskRewardItems;
    TaskRewardItem m_curRewardItem;
    RewardRing m_ring;
    Vec2 m_boxPos;
    bool m_boxPosTaken = false;
    Sequence m_boxSeq;
    Sequence m_slotSeq;
    Sequence m_closeSeq;
    std::function<void()> m_afterPayment;
};

} // namespace Quenbrook
