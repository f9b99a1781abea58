#pragma once

#include <array>
#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "game/daily/DailyConfigs.h"
#include "game/ui/base/DialogBase.h"

namespace Quenbrook {

class Button;
class GoldFly;
class Image;
class Node;
class Text;

// The seven-day check-in calendar: today's slot pays its diamonds, or twice that after a video;
// days 4 and 7 open a gift of diamonds and props, and the first week's day 2 an avatar. Shown once a
// calendar day by the home; however it ends, the home's next step runs after it.
class DialyRewardDialog : public DialogBase {
public:
    static DialyRewardDialog* instance;
    static constexpr int kDays = 7;

    ~DialyRewardDialog() override;

    // One day of the calendar; every child is required, the head icon on day 2 and the surprise on
    // day 7 only.
    struct DayItem {
        Node* Root = nullptr;
        Text* TextDiamondCount = nullptr;
        Node* ImgShadow = nullptr;
        Node* ImgCheck = nullptr;
        Node* ImgDiamond = nullptr;
        Node* ImgKuang = nullptr;
        Node* ImgHeadIcon = nullptr;
        Node* ImgSurprise = nullptr;
    };
    struct Parts {
        std::array<DayItem, kDays> DayItemArray{};
        Node* FlagImage = nullptr;
        Node* DayContainer = nullptr;
        Node* VideoPart = nullptr;
        Button* BtVideo = nullptr;
        Text* TextVideoDiamond = nullptr;
        Node* VideoDiamond = nullptr;
        Button* BtNo = nullptr;
        Button* BtClose = nullptr;
        Button* CollectGiftPart = nullptr;
        Text* CollectText = nullptr;
        Node* GiftPanel = nullptr;
        Node* Day4GiftObject = nullptr;
        Node* Day7GiftObject = nullptr;
        Node* Day4Effect = nullptr;
        Node* Day7Effect = nullptr;
        Node* DropPart = nullptr;
        Node* DiamondObject = nullptr;
        Text* DiamondCount = nullptr;
        Node* HintObject = nullptr;
        Text* HintCount = nullptr;
        Node* DeleteObject = nullptr;
        Text* DeleteCount = nullptr;
        Image* HeadImage = nullptr;
        Button* BtGiftVideo = nullptr;
        Button* BtGiftNo = nullptr;
        Button* BtGiftCollect = nullptr;
        Text* GiftCollectText = nullptr;
        Text* TextCurDiamond = nullptr;
        GoldFly* GoldFlyer = nullptr;
        Node* ShopDiamond = nullptr;
    };
    void SetParts(const Parts& parts);
    const Parts& GetParts() const { return m_parts; }

    void Show(const DialyRewardConfig& config);

    void OnClickBtClose();
    void OnClickBtVideo();
    void OnClickBtNoThanks();
    void OnClickBtCollect();
    void OnClickBtGiftVideo();
    void OnClickBtGiftNoThanks();
    void OnClickBtGiftCollect();
    // What the shown close or "no" button does; nothing while a payout runs or no such button shows.
    void OnBack() override;

    void Awake() override;

protected:
    void OnDisable() override;

private:
    void BuildCalendar();
    void PlayEntry();
    void SetButtons(bool enabled);
    void Payout(int amount, Node& from, bool calendar);
    void PayGift(bool video);
    void PlayCheckMark(int slot);
    void Hide();
    bool IsSeventh() const;
    int Slot() const;

    Parts m_parts;
    DialyRewardConfig m_config;
    Vec2 m_flagHome;
    Sequence m_animation;
    Sequence m_giftAnimation;
    // Set from the first tap that pays until the dialog has gone: nothing pays twice.
    bool m_paying = false;
    bool m_hiding = false;
    bool m_giftOpen = false;
};

} // namespace Quenbrook
