#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "game/foundation/clock/PlayPauseSender.h"
#include "game/foundation/events/EventParams.h"
#include "game/ui/base/DialogBase.h"

namespace Quenbrook {

class Button;
class ClipPlayer;
class GoldFly;
class Image;
class TaskGiftPanel;
class TaskView;
class Text;
struct Task;

// The daily tasks: the three tiers of the current task and the extra task, the star bar with
// the gift chest and its level, and the countdown to the next day. Claiming a row pays its goods
// here and flies its diamonds and stars; the chest panel opens over it when the gift may be
// opened. One per scene, in the scene's dialog layer, found there by name.
class TaskDialog : public DialogBase {
public:
    static constexpr int kRows = 3;
    static constexpr int kFlyers = 4;
    static constexpr int kChestSizes = 5;

    struct Parts {
        std::array<GoldFly*, kFlyers> m_goldFly{};
        Node* ShopDiamond = nullptr;
        Text* TextCurDiamond = nullptr;
        std::array<Node*, kFlyers> StarFlyImage{};
        Node* GiftFullImage = nullptr;
        Node* GiftObject = nullptr;
        ClipPlayer* GiftAnimator = nullptr;
        Image* GiftBottom = nullptr;
        Image* GiftTop = nullptr;
        std::array<std::string, kChestSizes> GiftBottomArr;
        std::array<std::string, kChestSizes> GiftTopArr;
        Image* GiftFillImage = nullptr;
        Text* GiftFillText = nullptr;
        Text* GiftLvText = nullptr;
        Node* GiftTipImage = nullptr;
        std::array<Node*, 3> GiftRewardImageArr{};
        std::array<Text*, 3> GiftRewardTextArr{};
        Text* GiftTimeText = nullptr;
        Text* TaskTimeText = nullptr;
        std::array<TaskView*, kRows> taskViews{};
        TaskView* extraTaskView = nullptr;
        TaskGiftPanel* GiftPanel = nullptr;
        Button* BtClose = nullptr;
        Button* BtGift = nullptr;
        // The one diamond that flies from the opened chest to the counter.
        Node* ChestDiamondFly = nullptr;
    };
    void SetParts(const Parts& parts);
    const Parts& GetParts() const { return m_parts; }
    void BindButtons();
    // Whether this dialog belongs to the level screen (its go button then only closes it).
    void SetInGame(bool inGame) { m_inGame = inGame; }
    // What the go button runs on the home screen: start play as the play button does.
    void SetStartPlay(std::function<void()> play) { m_startPlay = std::move(play); }

    void Show();
    void Hide();
    void InitAll();
    void OnTaskRefresh(int key, const EventParams& params);
    void OnGotTaskReward(int key, const EventParams& params);
    void OnGiftCanGot(int key, const EventParams& params);
    void OnClickBtGift();
    void OnClickBtClose();
    // The go button of a row.
    void Go();
    void FlyDiamond(Vec2 start, int nDiamond, std::function<void()> action);
    void ShowGiftPanel();

    // "mm:ss", or "hh:mm:ss" from an hour on.
    static std::string FormatToTime(int t);
    // The contents tip's width and x for the number of goods it shows.
    struct TipPlace {
        float width;
        float x;
    };
    static TipPlace TipSize(int shownSlots);
    // Whole seconds from now to the next local midnight.
    static int SecondsToMidnight();

    // The back key closes the dialog as its close button does, except while the chest reveals
    // its goods (closing then would leave counting off).
    void OnBack() override;
    void Update(float deltaSeconds) override;

    int CurrentTime() const { return m_currentTime; }
    bool IsAddGiftLevel() const { return m_isAddGiftLevel; }

    static constexpr float kTipSeconds = 5.0f;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void BindRows();
    void RefreshExtraRow();
    void SetChest(int level);
    void ShowBar(int level, int stars);
    void ShowCountdown();
    // The chest may be opened: the countdown and counting stop while its panel runs.
    void OpenChest();
    void FlyStar(const Task& tier, Vec2 start, int flyer);
    void FinishClaim(int ownId);
    void GiftDefaultMove();
    void RowsToNextTask();

    Parts m_parts;
    PlayPauseSender m_pause;
    std::function<void()> m_startPlay;
    bool m_inGame = false;
    float m_oneTime = 0.0f;
    int m_currentTime = 0;
    bool m_isAddGiftLevel = false;
    bool m_isShowGiftPanel = false;
    // Claims whose star flight has not ended: the dialog closing finishes them at once.
    std::vector<int> m_pendingClaims;
    // The claim whose chest level-up is running, 0 for none.
    int m_levelUpClaim = 0;
    Sequence m_rowMove;
    Sequence m_chestMove;
    Sequence m_levelUp;
    DelayedCall m_hideTip;
};

} // namespace Quenbrook
